// A headless console: keys come from a script, the presented cells can be read back,
// beeps and waits are counted instead of sounded or slept.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace platform {

// Thrown by readKey when a test's key script is used up, so a test never hangs.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("memory console: key script exhausted") {}
};

class MemoryConsole final : public Console {
  public:
    explicit MemoryConsole(int rows = 25, bool monochrome = false)
        : rows_(rows), monochrome_(monochrome) {}

    // Script building.
    MemoryConsole& key(int code) { return push({code, false}); }
    MemoryConsole& ext(int scanCode) { return push({scanCode, true}); }
    MemoryConsole& text(std::string_view s);
    // Mouse records, in the screen's cells.
    MemoryConsole& click(int row, int col) { return mouse(MouseReport::Click, row, col); }
    MemoryConsole& wheelDown(int row = 12, int col = 40) {
        return mouse(MouseReport::WheelDown, row, col);
    }
    MemoryConsole& wheelUp(int row = 12, int col = 40) {
        return mouse(MouseReport::WheelUp, row, col);
    }
    MemoryConsole& mouse(MouseReport::Kind kind, int row, int col) {
        return push({0, false, {kind, row, col}});
    }
    MemoryConsole& push(KeyEvent k) {
        script_.push_back(k);
        return *this;
    }
    // Keys that are already waiting when the next read starts (type-ahead); they are
    // what discardTypeAhead throws away.
    MemoryConsole& typeAhead(KeyEvent k) {
        typeAhead_.push_back(k);
        return *this;
    }
    size_t keysLeft() const { return script_.size() + typeAhead_.size(); }
    void clearScript() {
        script_.clear();
        typeAhead_.clear();
    }
    // Called before each key is delivered (after the present); tests use it to look at
    // the screen in the middle of a script or to queue type-ahead.
    void setBeforeKey(void (*fn)(MemoryConsole&, void*), void* ctx) {
        beforeKey_ = fn;
        beforeKeyCtx_ = ctx;
    }

    // What was presented last.
    const std::vector<Cell>& presented() const { return presented_; }
    std::string presentedRow(int row) const;
    int presentCount() const { return presentCount_; }
    int presentedCursorRow() const { return cursorRow_; }
    int presentedCursorCol() const { return cursorCol_; }
    bool presentedCursorVisible() const { return cursorVisible_; }

    int bells() const { return bells_; }
    long ticksWaited() const { return ticks_; }
    int discards() const { return discards_; }
    void resetCounters() {
        bells_ = 0;
        ticks_ = 0;
        discards_ = 0;
        presentCount_ = 0;
    }
    void setMonochrome(bool m) { monochrome_ = m; }

    // Console
    void present(const Cell* cells, int rows, int cursorRow, int cursorCol,
                 bool cursorVisible) override;
    bool keyWaiting() override;
    KeyEvent readKey() override;
    void discardTypeAhead() override;
    void bell() override { ++bells_; }
    void waitTicks(int n) override { ticks_ += n > 0 ? n : 0; }
    bool isMonochrome() const override { return monochrome_; }
    int textRows() const override { return rows_; }

  private:
    int rows_;
    bool monochrome_;
    std::deque<KeyEvent> script_;
    std::deque<KeyEvent> typeAhead_;
    std::vector<Cell> presented_;
    int presentCount_ = 0;
    int cursorRow_ = 0, cursorCol_ = 0;
    bool cursorVisible_ = false;
    int bells_ = 0;
    long ticks_ = 0;
    int discards_ = 0;
    void (*beforeKey_)(MemoryConsole&, void*) = nullptr;
    void* beforeKeyCtx_ = nullptr;
};

}  // namespace platform
