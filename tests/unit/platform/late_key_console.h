// A console that delivers one key of its own once a moment has come, as if typed then, and
// passes everything else to another console (a memory console with its key script).
#pragma once

#include <chrono>

#include "platform/console.h"

namespace testports {

class LateKeyConsole final : public platform::Console {
  public:
    LateKeyConsole(platform::Console& inner, platform::KeyEvent key,
                   std::chrono::steady_clock::time_point due)
        : inner_(inner), key_(key), due_(due) {}
    std::chrono::steady_clock::time_point readAt{};

    void present(const platform::Cell* cells, int rows, int r, int c, bool v) override {
        inner_.present(cells, rows, r, c, v);
    }
    bool keyWaiting() override { return ready() || inner_.keyWaiting(); }
    platform::KeyEvent readKey() override {
        if (!ready()) return inner_.readKey();
        delivered_ = true;
        readAt = std::chrono::steady_clock::now();
        return key_;
    }
    void discardTypeAhead() override { inner_.discardTypeAhead(); }
    void bell() override { inner_.bell(); }
    void waitTicks(int n) override { inner_.waitTicks(n); }
    bool isMonochrome() const override { return inner_.isMonochrome(); }
    int textRows() const override { return inner_.textRows(); }

  private:
    bool ready() const { return !delivered_ && std::chrono::steady_clock::now() >= due_; }
    platform::Console& inner_;
    platform::KeyEvent key_;
    std::chrono::steady_clock::time_point due_;
    bool delivered_ = false;
};

}  // namespace testports
