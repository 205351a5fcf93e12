// The registry of main-menu functions drives the main menu, the dispatch and the F1 help:
// each row's hot key, typed at the main menu, runs that row's function, and F1 inside it
// shows that row's help topic.
#include "app/functions.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "app/shell.h"
#include "config/color_scheme.h"
#include "help/help.h"
#include "platform/memory_console.h"
#include "shell_fixture.h"
#include "tui/menu.h"
#include "tui/screen.h"

namespace {

using Screen = std::vector<platform::Cell>;

// What the program shows at each key wait, and which function the shell had running.
struct Waits {
    std::vector<Screen> screens;
    std::vector<int> running;
};
void RecordWait(platform::MemoryConsole&, void* ctx) {
    auto* w = static_cast<Waits*>(ctx);
    w->screens.emplace_back(tui::Cells(), tui::Cells() + 25 * tui::kCols);
    w->running.push_back(app::shellState().runningFunction);
}

std::string RowText(const Screen& screen, int row) {
    std::string s;
    for (int c = 0; c < tui::kCols; ++c)
        s += static_cast<char>(screen[static_cast<size_t>(row * tui::kCols + c)].ch);
    return s;
}

char HotKeyOf(const app::MainFunction& f) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(f.text[f.hotKeyPos])));
}

class MainFunctions : public ShellTest {
  protected:
    // Runs `body` on a fresh program with the key script already pushed, until the script
    // runs out; returns what each key wait showed.
    template <typename Body>
    Waits Record(Body body) {
        app::resetProgramState();
        Start({});
        Waits waits;
        mc.setBeforeKey(RecordWait, &waits);
        try {
            body();
        } catch (const platform::ScriptExhausted&) {
        }
        mc.setBeforeKey(nullptr, nullptr);
        return waits;
    }
};

}  // namespace

// The main menu as the user reads it: its title, its thirteen lines in order and the hot
// letter of each, written out here rather than taken from the registry.
TEST_F(MainFunctions, MenuShowsTheThirteenLinesWithTheirHotLetters) {
    const struct {
        const char* text;
        int hotKeyPos;
        char hotLetter;
    } kExpected[] = {
        {"LOANS       - Compute Loan Payments & interest tables", 0, 'L'},
        {"            - Compute Loan Amount & interest tables", 27, 'A'},
        {"            - Compare Loans", 14, 'C'},
        {"SAVINGS     - Plan deposits to reach a future goal", 0, 'S'},
        {"            - Future value of regular deposits", 38, 'd'},
        {"            - Present value of future amount", 14, 'P'},
        {"            - Future value of single deposit", 14, 'F'},
        {"WITHDRAWALS - Present value of withdrawals", 0, 'W'},
        {"            - Withdrawal planner", 15, 'i'},
        {"INFLATION-BASED PLANS - Graded savings", 24, 'G'},
        {"                      - Graded withdrawals", 33, 't'},
        {"RETIREMENT  - Plan accumulation & withdrawals", 0, 'R'},
        {"QUIT        - exit to DOS", 0, 'Q'},
    };
    EXPECT_STREQ(app::kMainMenu.title, "[ Main  Menu ]");
    ASSERT_EQ(tui::MenuEntryCount(app::kMainMenu), static_cast<int>(std::size(kExpected)));
    for (size_t i = 0; i < std::size(kExpected); ++i) {
        const tui::MenuEntry& entry = app::kMainMenu.entries[i];
        EXPECT_STREQ(entry.text, kExpected[i].text) << i;
        EXPECT_EQ(entry.hotKeyPos, kExpected[i].hotKeyPos) << i;
        EXPECT_EQ(entry.text[entry.hotKeyPos], kExpected[i].hotLetter) << i;
        // Every line but QUIT runs a function; QUIT is the shell's own.
        EXPECT_EQ(app::kMainFunctions[i].run == nullptr, i == std::size(kExpected) - 1) << i;
    }
    EXPECT_EQ(app::kQuitEntry, 12);
}

// The hot key reaches the row's own run function: the shell's dispatch shows the same first
// screen as the menu followed by a direct call of the row's run, the shell counts the row as
// running, and F1 there opens the row's help topic.
TEST_F(MainFunctions, EachRowsHotKeyRunsItsFunctionWithItsHelp) {
    for (size_t i = 0; i < app::kMainFunctions.size(); ++i) {
        const app::MainFunction& row = app::kMainFunctions[i];
        if (!row.run) continue;
        SCOPED_TRACE(row.text);
        const char hot = HotKeyOf(row);

        // By hand: the main screen, the menu answering the hot key, then the row's run.
        const Waits direct = Record([&] {
            app::drawMainScreen();
            mc.clearScript();
            mc.key(hot);
            const int chosen = tui::RunMenu(app::kMainMenu, tui::MF_SHADOW | tui::MF_HOTKEYS, 1,
                                            config::mainMenuStyle(), 0);
            ASSERT_EQ(chosen, static_cast<int>(i));
            row.run();
        });
        // Through the shell: the hot key, then F1 at the function's first key wait.
        const Waits shell = Record([&] {
            mc.clearScript();
            mc.key(hot).ext(tui::KC_F1).key(tui::KC_ESC);
            app::mainLoop();
        });

        ASSERT_GE(direct.screens.size(), 2u);
        ASSERT_GE(shell.screens.size(), 3u);
        EXPECT_TRUE(shell.screens[1] == direct.screens[1]) << "not the row's own function";
        EXPECT_EQ(shell.running[0], -1);
        EXPECT_EQ(shell.running[1], static_cast<int>(i));
        const std::string title = help::functionHelp(row.helpTopic).pages[0].title;
        EXPECT_NE(RowText(shell.screens[2], 2).find(title), std::string::npos)
            << RowText(shell.screens[2], 2);
    }
}
