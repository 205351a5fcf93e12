// F1 registered by the shell: at the main menu it opens the help bar on the entry the
// main menu's bar started on, whatever the bar was moved to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell.h"
#include "help/help_bar_probe.h"
#include "platform/memory_console.h"
#include "shell_fixture.h"
#include "tui/menu.h"
#include "tui/screen.h"

using HelpInShell = ShellTest;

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
    p->mainBarRows.push_back(ShellTest::MainBarRow());
}
}  // namespace

TEST_F(HelpInShell, F1AtTheMainMenuUsesTheEntryTheBarStartedOn) {
    Start({});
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
}

// F1 inside the setup menu opened with F2 shows the setup help, not the help bar.
namespace {
void RecordRow2(platform::MemoryConsole&, void* ctx) {
    static_cast<std::vector<std::string>*>(ctx)->push_back(ShellTest::Row(2));
}
}  // namespace

TEST_F(HelpInShell, F1InsideTheSetupMenuShowsTheSetupHelp) {
    Start({});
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
}
