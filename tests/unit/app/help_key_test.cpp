// F1 registered by the shell: at the main menu it opens the help bar on the entry the
// main menu's bar started on, whatever the bar was moved to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/shell.h"
#include "platform/memory_console.h"
#include "setup/color_scheme.h"
#include "tui/menu.h"
#include "tui/screen.h"

namespace {

namespace fs = std::filesystem;

std::string Row(int row, int col = 0, int n = 80) {
    std::string s;
    for (int c = col; c < col + n; ++c) s += static_cast<char>(tui::GetCell(row, c) & 0xFF);
    return s;
}

}  // namespace

namespace {
struct BarProbe {
    int itemRow = -1;
    std::string barTitle;
};
// The row of the highlighted function-help item and the highlighted title of the bar.
void FindHelpBar(platform::MemoryConsole&, void* ctx) {
    auto* p = static_cast<BarProbe*>(ctx);
    const int bar = setup::kColorDefaults[setup::CLR_HELP_BAR];
    p->itemRow = -1;
    for (int r = 11; r <= 22; ++r)
        if ((tui::GetCell(r, 30) >> 8) == bar) p->itemRow = r;
    p->barTitle = (tui::GetCell(24, 30) >> 8) == bar ? Row(24, 30, 15) : "";
}
}  // namespace

// The shell registers F1: pressed at the main menu after the bar was moved, it opens the
// help bar on the entry the bar started on; the main menu's bar is where it was afterwards.
namespace {
struct ShellProbe {
    std::vector<int> helpItemRows;
    std::vector<int> mainBarRows;
};
void ProbeShell(platform::MemoryConsole& mc, void* ctx) {
    auto* p = static_cast<ShellProbe*>(ctx);
    BarProbe help;
    FindHelpBar(mc, &help);
    p->helpItemRows.push_back(help.itemRow);
    const int bar = setup::kColorDefaults[setup::CLR_MAIN_MENU_BAR];
    int row = -1;
    for (int r = 6; r <= 18; ++r)
        if ((tui::GetCell(r, 20) >> 8) == bar) row = r;
    p->mainBarRows.push_back(row);
}
}  // namespace

TEST(HelpInShell, F1AtTheMainMenuUsesTheEntryTheBarStartedOn) {
    platform::MemoryConsole mc;
    platform::setConsole(&mc);
    app::resetProgramState();
    char tmpl[] = "/tmp/valmor-help-shell-XXXXXX";
    fs::path dir = mkdtemp(tmpl);
    std::string prog = dir.string() + "/";
    const char* argv[] = {"valmor"};
    const char* oldPath = std::getenv("PATH");
    std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", "", 1);
    app::startUp(1, argv, prog.c_str());
    ShellProbe probe;
    mc.ext(tui::KC_DOWN).ext(tui::KC_DOWN).ext(tui::KC_F1).key(tui::KC_ESC);
    mc.setBeforeKey(ProbeShell, &probe);
    try {
        app::mainLoop();
    } catch (const platform::ScriptExhausted&) {
    }
    mc.setBeforeKey(nullptr, nullptr);
    // Waits: main menu, main menu, main menu (F1), help bar (Esc), main menu again.
    ASSERT_EQ(probe.helpItemRows.size(), 5u);
    EXPECT_EQ(probe.helpItemRows[3], 11) << "the first function, where the bar started";
    EXPECT_EQ(probe.mainBarRows[2], 8);
    EXPECT_EQ(probe.mainBarRows[4], 8) << "the main menu's bar is where it was moved to";
    EXPECT_EQ(probe.helpItemRows[4], -1);
    EXPECT_EQ(app::shellState().rememberedEntry, 0);
    platform::setConsole(nullptr);
    setenv("PATH", savedPath.c_str(), 1);
    fs::remove_all(dir);
}

// F1 inside the setup menu opened with F2 shows the setup help, not the help bar.
namespace {
void RecordRow2(platform::MemoryConsole&, void* ctx) {
    static_cast<std::vector<std::string>*>(ctx)->push_back(Row(2));
}
}  // namespace

TEST(HelpInShell, F1InsideTheSetupMenuShowsTheSetupHelp) {
    platform::MemoryConsole mc;
    platform::setConsole(&mc);
    app::resetProgramState();
    char tmpl[] = "/tmp/valmor-help-shell-XXXXXX";
    fs::path dir = mkdtemp(tmpl);
    std::string prog = dir.string() + "/";
    const char* argv[] = {"valmor"};
    const char* oldPath = std::getenv("PATH");
    std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", "", 1);
    app::startUp(1, argv, prog.c_str());
    std::vector<std::string> rows;
    // Main menu (F2), setup menu (F1), setup help (Esc), setup menu (Esc), main menu.
    mc.ext(tui::KC_F1 + 1).ext(tui::KC_F1).key(tui::KC_ESC).key(tui::KC_ESC);
    mc.setBeforeKey(RecordRow2, &rows);
    try {
        app::mainLoop();
    } catch (const platform::ScriptExhausted&) {
    }
    mc.setBeforeKey(nullptr, nullptr);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_NE(rows[2].find("[ Setup Help  (page 1 of 4) ]"), std::string::npos) << rows[2];
    EXPECT_EQ(rows[3], rows[1]) << "the setup screen comes back";
    EXPECT_EQ(rows[4], rows[0]) << "the main screen comes back";
    platform::setConsole(nullptr);
    setenv("PATH", savedPath.c_str(), 1);
    fs::remove_all(dir);
}
