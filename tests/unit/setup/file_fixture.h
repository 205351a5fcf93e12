// A scratch directory tree for tests that read and write files: the test runs with its
// current directory inside it, with a PATH of its choosing and with the user's home and
// XDG directories inside it too (home/, config/, data/; not made), all put back afterwards.
// The screen layer runs on a memory console whose message boxes can be read back.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/memory_console.h"
#include "platform/printer.h"
#include "support/scratch_fixture.h"
#include "tui/screen.h"

namespace testfiles {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Everything the memory console showed at each key wait, rows joined by '\n'.
struct ScreenLog {
    std::vector<std::string> screens;
    static void record(platform::MemoryConsole& mc, void* ctx) {
        std::string s;
        for (int r = 0; r < 25; ++r) s += mc.presentedRow(r) + "\n";
        static_cast<ScreenLog*>(ctx)->screens.push_back(s);
    }
    bool showed(const std::string& text) const {
        for (const auto& s : screens)
            if (s.find(text) != std::string::npos) return true;
        return false;
    }
};

class FileTest : public testsupport::ScratchTest {
  protected:
    platform::MemoryConsole mc;
    ScreenLog shown;
    std::string cwd;  // the current directory during the test, root + "cwd/"

    void SetUp() override {
        ScratchTest::SetUp();
        cwd = root + "cwd/";
        mkdir(cwd.c_str(), 0755);
        char here[PATH_MAX];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        savedCwd_ = here;
        ASSERT_EQ(chdir(cwd.c_str()), 0);
        setEnv("PATH", root + "nowhere");
        setEnv("HOME", root + "home");
        setEnv("XDG_CONFIG_HOME", root + "config");
        setEnv("XDG_DATA_HOME", root + "data");
        tui::ResetScreenState();
        platform::setConsole(&mc);
        mc.setBeforeKey(ScreenLog::record, &shown);
        platform::resetPrinterSeams();
    }

    void TearDown() override {
        platform::resetPrinterSeams();
        platform::setConsole(nullptr);
        if (chdir(savedCwd_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << savedCwd_;
        for (auto it = savedEnv_.rbegin(); it != savedEnv_.rend(); ++it) {
            if (it->had)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
        savedEnv_.clear();
        ScratchTest::TearDown();
    }

    // Sets an environment variable for the rest of the test (put back by TearDown).
    void setEnv(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        savedEnv_.push_back({name, old ? old : "", old != nullptr});
        setenv(name.c_str(), value.c_str(), 1);
    }

  private:
    struct SavedVariable {
        std::string name;
        std::string value;
        bool had;
    };
    std::string savedCwd_;
    std::vector<SavedVariable> savedEnv_;
};

}  // namespace testfiles
