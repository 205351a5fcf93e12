#include "app/shell.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/memory_console.h"
#include "setup/color_scheme.h"
#include "setup/config.h"
#include "tui/screen.h"

namespace {

class ShellTest : public ::testing::Test {
  protected:
    platform::MemoryConsole mc;
    void SetUp() override {
        tui::ResetScreenState();
        tui::ResetSelectionState();
        app::resetShellState();
        platform::setConsole(&mc);
    }
    void TearDown() override { platform::setConsole(nullptr); }
    void Start(std::initializer_list<const char*> args) {
        std::vector<const char*> argv{"valmor"};
        argv.insert(argv.end(), args.begin(), args.end());
        app::startUp(static_cast<int>(argv.size()), argv.data());
    }
    static std::string Row(int row, int col = 0, int n = 80) {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(tui::GetCell(row, c) & 0xFF);
        return s;
    }
};

}  // namespace

TEST(Options, ParsingRules) {
    struct Case {
        std::vector<const char*> words;
        int colorFlag, videoMode, printerCheck;
        bool any;
    } cases[] = {
        {{}, -1, -1, -1, false},
        {{"/B"}, 0, -1, -1, true},
        {{"/c"}, 1, -1, -1, true},
        {{"-C", "C"}, -1, -1, -1, false},
        {{"/BX"}, 0, -1, -1, true},
        {{"/B", "/C"}, 1, -1, -1, true},
        {{"/C", "/b"}, 0, -1, -1, true},
        {{"/V", "/m"}, -1, 0, -1, true},
        {{"/P"}, -1, -1, 1, true},
        {{"/p", "/R"}, -1, -1, 0, true},
        {{"/Z", "/", "x/B"}, -1, -1, -1, false},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"valmor"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        app::StartOptions o = app::parseOptions(static_cast<int>(argv.size()), argv.data());
        std::string name = c.words.empty() ? "(none)" : c.words[0];
        EXPECT_EQ(o.colorFlag, c.colorFlag) << name;
        EXPECT_EQ(o.videoMode, c.videoMode) << name;
        EXPECT_EQ(o.printerCheck, c.printerCheck) << name;
        EXPECT_EQ(o.any, c.any) << name;
    }
}

TEST_F(ShellTest, StartUpChoosesTheColourSet) {
    Start({});
    EXPECT_EQ(setup::setupConfig().colors, setup::kColorDefaults);
    Start({"/B"});
    EXPECT_EQ(setup::setupConfig().colorFlag, 0);
    EXPECT_EQ(setup::setupConfig().colors, setup::kMonochromeDefaults);
    Start({"/B", "/c"});
    EXPECT_EQ(setup::setupConfig().colorFlag, 1);
    EXPECT_EQ(setup::setupConfig().colors, setup::kColorDefaults);
    Start({"/V"});
    EXPECT_TRUE(tui::ServiceOutput());
    EXPECT_FALSE(tui::IsCursorVisible());
}

TEST_F(ShellTest, MonochromeDisplayKeepsTheMonochromeSetEvenWithC) {
    mc.setMonochrome(true);
    Start({});
    EXPECT_EQ(setup::setupConfig().colorFlag, 0);
    Start({"/C"});
    EXPECT_EQ(setup::setupConfig().colorFlag, 1);
    EXPECT_EQ(setup::setupConfig().colors, setup::kMonochromeDefaults);
}

TEST_F(ShellTest, TitlesAreRestoredFromTheirScrambledForm) {
    Start({});
    EXPECT_STREQ(app::programTitle(), "VALMOR Personal Finance Calculator");
    EXPECT_STREQ(app::makerLine(), "the VALMOR developers");
    Start({});  // a second start-up leaves them readable
    EXPECT_STREQ(app::makerLine(), "the VALMOR developers");
}

TEST_F(ShellTest, MainScreenLayout) {
    Start({});
    app::drawMainScreen();
    const int bg = setup::kColorDefaults[setup::CLR_MAIN_BACKGROUND];
    EXPECT_EQ(tui::GetCell(0, 0), bg * 256 + 0xDA);
    EXPECT_EQ(tui::GetCell(22, 79), bg * 256 + 0xD9);
    std::string title = std::string(" ") + app::programTitle() + " by " + app::makerLine() + " ";
    int len =
        static_cast<int>(std::strlen(app::programTitle()) + 4 + std::strlen(app::makerLine()));
    EXPECT_EQ(Row(0, 38 - len / 2, static_cast<int>(title.size())), title);
    std::string second = app::secondTitleLine();
    EXPECT_EQ(Row(1, 39 - static_cast<int>(second.size()) / 2, static_cast<int>(second.size())),
              second);
    // The prompt is 86 characters; the first 80 stay visible.
    EXPECT_EQ(Row(23), std::string(" F2:Change Setup - Screen Colors, Printer Setup, Display "
                                   "Format etc.                  ")
                           .substr(0, 80));
    EXPECT_EQ(Row(24, 0, 13), " F1:Help Menu");
    EXPECT_EQ(Row(24, 16, 12), "General Help");
    EXPECT_EQ(Row(24, 31, 13), "Function Help");
    EXPECT_EQ(Row(24, 46, 12), "Print Manual");
    EXPECT_EQ(tui::GetCell(24, 79) >> 8, setup::kColorDefaults[setup::CLR_BOTTOM_PROMPT]);
}

TEST_F(ShellTest, CalculatorPromptIsOneFullRow) {
    Start({});
    app::showCalculatorPrompt();
    EXPECT_EQ(Row(24), std::string(" F1:Help  F2:Change Setup   Select Function: Position bar (") +
                           "\x18\x19" + ") and press ENTER  ");
}

TEST_F(ShellTest, EscMovesTheBarBackAndQuitClearsTheScreen) {
    Start({});
    // Down twice, Esc: the menu stays and the bar goes back to the first entry; Enter runs
    // entry 0, which returns at once; then Q quits.
    mc.ext(tui::KEY_DOWN).ext(tui::KEY_DOWN).key(tui::KEY_ESC).key(tui::KEY_ENTER).key('q');
    EXPECT_EQ(app::mainLoop(), 0);
    for (int r = 0; r < 25; ++r) EXPECT_EQ(Row(r), std::string(80, ' ')) << r;
    EXPECT_EQ(tui::GetCell(12, 40) >> 8, 0x07);
    EXPECT_TRUE(tui::IsCursorVisible());
    EXPECT_EQ(app::shellState().rememberedEntry, app::kQuitEntry);
    EXPECT_EQ(app::shellState().runningFunction, -1);
}

namespace {
struct BarProbe {
    int barRow = -1;
};
void FindBar(platform::MemoryConsole&, void* ctx) {
    auto* p = static_cast<BarProbe*>(ctx);
    const int bar = setup::kColorDefaults[setup::CLR_MAIN_MENU_BAR];
    p->barRow = -1;
    for (int r = 6; r <= 18; ++r)
        if ((tui::GetCell(r, 20) >> 8) == bar) p->barRow = r;
}
}  // namespace

TEST_F(ShellTest, MenuReopensOnTheEntryJustRun) {
    Start({});
    BarProbe probe;
    mc.setBeforeKey(FindBar, &probe);
    // "G" runs graded savings (entry 9); when the menu opens again the bar is on row 6 + 9.
    mc.key('g').key('q');
    try {
        app::mainLoop();
    } catch (...) {
    }
    EXPECT_EQ(probe.barRow, 15);
}
