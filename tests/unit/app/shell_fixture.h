// The whole program on a memory console, started in a scratch directory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "app/shell.h"
#include "config/color_scheme.h"
#include "platform/memory_console.h"
#include "tui/screen.h"

// Start-up in a scratch program directory and current directory, with an empty PATH, so
// that no configuration file of the machine is found and nothing is written elsewhere.
class ShellTest : public ::testing::Test {
  protected:
    platform::MemoryConsole mc;
    std::filesystem::path dir;
    std::filesystem::path oldCwd;
    std::string oldPath;
    void SetUp() override {
        platform::setConsole(&mc);
        app::resetProgramState();
        char tmpl[] = "/tmp/valmor-shell-XXXXXX";
        dir = mkdtemp(tmpl);
        std::filesystem::create_directories(dir / "prog");
        std::filesystem::create_directories(dir / "work");
        oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(dir / "work");
        const char* p = std::getenv("PATH");
        oldPath = p ? p : "";
        setenv("PATH", "", 1);
    }
    void TearDown() override {
        platform::setConsole(nullptr);
        std::filesystem::current_path(oldCwd);
        setenv("PATH", oldPath.c_str(), 1);
        std::filesystem::remove_all(dir);
    }
    void Start(std::initializer_list<const char*> args) {
        std::vector<const char*> argv{"valmor"};
        argv.insert(argv.end(), args.begin(), args.end());
        std::string prog = (dir / "prog").string() + "/";
        app::startUp(static_cast<int>(argv.size()), argv.data(), prog.c_str());
    }
    std::filesystem::path ConfigFile() const { return dir / "prog" / "VALMOR.CFG"; }
    std::vector<uint8_t> ReadConfig() const {
        std::ifstream in(ConfigFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  public:
    // Public for the before-key hooks, which are free functions.
    static std::string Row(int row, int col = 0, int n = 80) {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(tui::GetCell(row, c) & 0xFF);
        return s;
    }
    // The row of the main menu's selection bar (its entries stand on rows 6 to 18), or -1.
    static int MainBarRow() {
        const int bar = config::kColorDefaults[config::CLR_MAIN_MENU_BAR];
        int row = -1;
        for (int r = 6; r <= 18; ++r)
            if ((tui::GetCell(r, 20) >> 8) == bar) row = r;
        return row;
    }
};
