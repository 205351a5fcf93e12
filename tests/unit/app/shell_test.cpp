/*
 * Tests the shell's start-up and main loop on the memory console: option parsing, the reset of
 * program-wide state, how the colour set is chosen and saved in VALMOR.CFG, the title texts, the
 * main screen's layout and the main menu's keys. Most tests use ShellTest, whose Start runs a full
 * start-up in a scratch program directory; calling Start again in one test is a fresh start-up
 * that reads what earlier ones wrote. Key scripts are pushed on the console before mainLoop runs,
 * and a before-key hook reads the screen at each key wait. When a script runs out, the console
 * throws, which ends the loop in tests that catch it.
 */
#include "app/shell.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "calc/calculators.h"
#include "config/color_scheme.h"
#include "config/config.h"
#include "finance/frequency.h"
#include "platform/locale.h"
#include "platform/memory_console.h"
#include "report/sink.h"
#include "retire/plan.h"
#include "shell_fixture.h"
#include "tui/menu.h"
#include "tui/message.h"
#include "tui/screen.h"

namespace {

namespace fs = std::filesystem;

}  // namespace

// Each case gives the words after the program name and the fields parseOptions must set, with -1
// for an option not given. Read together, the cases show that option letters are case-insensitive,
// "/BX" acts as "/B", a later colour option wins over an earlier one, and words without a leading
// "/" or with an unknown letter leave every field unset.
TEST(Options, ParsingRules) {
    struct Case {
        std::vector<const char*> words;
        int colorFlag, videoMode, printerCheck;
        // True when at least one known option was parsed; "/Z", "/" and "x/B" together still leave
        // it false.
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
        // argv begins with the program name, as main receives it, so the option words start at
        // index 1.
        std::vector<const char*> argv{"valmor"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        app::StartOptions o = app::parseOptions(static_cast<int>(argv.size()), argv.data());
        // Failures are labelled by the case's first word, or "(none)" for the empty case.
        std::string name = c.words.empty() ? "(none)" : c.words[0];
        EXPECT_EQ(o.colorFlag, c.colorFlag) << name;
        EXPECT_EQ(o.videoMode, c.videoMode) << name;
        EXPECT_EQ(o.printerCheck, c.printerCheck) << name;
        EXPECT_EQ(o.any, c.any) << name;
    }
}

namespace {
// A handler that differs from the default one, so the reset can be seen putting
// DefaultFunctionKeyHandler back.
void SomeHandler() {}
}  // namespace

// After a run has changed every kind of program-wide record, resetProgramState gives the
// next test the program as it starts.
TEST_F(ShellTest, ResetProgramStateGivesAFreshProgram) {
    // /B starts in monochrome, so the reset's return to colour flag 1 is a real change.
    Start({"/B"});
    tui::PutCell(3, 4, 0x1E, 'x');
    tui::SetFunctionKeyHandler(SomeHandler, 1);
    tui::SetColorSwitch(false);
    // Down then Enter answer the SelectGrid call below, leaving selection state for the reset to
    // clear.
    mc.ext(tui::KC_DOWN).key(tui::KC_ENTER);
    int position = 0;
    tui::SelectGrid(0, 3, 3, 10, 2, 4, position, 0x70, nullptr, 0);
    tui::HighlightPop();
    // Day-month-year order with '.', which the reset must turn back into the United States
    // settings.
    platform::setCountrySettings({platform::DATE_ORDER_DMY, '.'});
    calc::frequencyChoice() = {finance::FREQ_WEEKLY, finance::FREQ_ANNUAL};
    config::setupConfig().outputFormat = 0;
    config::selectPrinter(config::PRINTER_FILE);
    calc::calculatorStates().loan.last.periods.n = 48;
    calc::calculatorStates().savings.values[calc::kDepositSlots.amount] = 20000;
    calc::calculatorStates().gradedSavings.last.periods.n = 300;
    calc::calculatorStates().regularDeposits.values[calc::kDepositSlots.amount] = 100;
    calc::calculatorStates().withdrawals.values[calc::kWithdrawalSlots.amount] = 500;
    calc::calculatorStates().gradedWithdrawals.last.periods.n = 300;
    calc::calculatorStates().withdrawalPlanner.last.figures[calc::FIG_PAYMENT] = 345.80;
    calc::calculatorStates().comparison.item = calc::CMP_AMOUNT;
    calc::calculatorStates().comparison.input.values[calc::CF_AMOUNT] = 50000;
    retire::plannerState().firstPass = false;
    retire::retirementPlan().optionsChosen = 1;
    app::shellState().rememberedEntry = 5;

    // Every value set above differs from its start value, so each check below shows that the reset
    // reached that record.
    app::resetProgramState();
    // A cell packs its attribute in the high byte and its character in the low byte: a blank cell
    // in attribute 0x07.
    EXPECT_EQ(tui::GetCell(3, 4), 0x07 * 256 + ' ');
    EXPECT_EQ(tui::GetFunctionKeyHandler(1), &tui::DefaultFunctionKeyHandler);
    EXPECT_TRUE(tui::ColorSwitch());
    EXPECT_EQ(tui::RememberedPosition(), 0);
    EXPECT_EQ(platform::countrySettings(), platform::kUnitedStatesSettings);
    EXPECT_EQ(calc::frequencyChoice().tableFrequency, finance::FREQ_MONTHLY);
    EXPECT_EQ(calc::frequencyChoice().compounding, finance::FREQ_MONTHLY);
    EXPECT_EQ(config::setupConfig().outputFormat, 1);
    EXPECT_EQ(config::setupConfig().printerIndex, 0);
    EXPECT_EQ(config::setupConfig().colorFlag, 1);
    EXPECT_EQ(calc::calculatorStates().loan.last.periods.n, 0);
    // Not every start value is zero: the loan amount starts at 1000.
    EXPECT_EQ(calc::calculatorStates().loan.values[calc::LF_AMOUNT], 1000);  // a start value
    EXPECT_EQ(calc::calculatorStates().savings.values[calc::kDepositSlots.amount], 0);
    EXPECT_EQ(calc::calculatorStates().gradedSavings.last.periods.n, 0);
    EXPECT_EQ(calc::calculatorStates().regularDeposits.values[calc::kDepositSlots.amount], 0);
    EXPECT_EQ(calc::calculatorStates().withdrawals.values[calc::kWithdrawalSlots.amount], 0);
    EXPECT_EQ(calc::calculatorStates().gradedWithdrawals.last.periods.n, 0);
    EXPECT_EQ(calc::calculatorStates().withdrawalPlanner.last[calc::FIG_PAYMENT], 0);
    EXPECT_EQ(calc::calculatorStates().comparison.item, calc::CMP_DURATION);
    EXPECT_EQ(calc::calculatorStates().comparison.input.values[calc::CF_AMOUNT], 0);
    EXPECT_TRUE(retire::plannerState().firstPass);
    EXPECT_EQ(retire::retirementPlan().optionsChosen, 0);
    EXPECT_EQ(app::shellState().rememberedEntry, 0);
}

// With no options nothing is saved, so the later Start calls find no file and act on their options
// alone.
TEST_F(ShellTest, StartUpChoosesTheColourSet) {
    Start({});
    EXPECT_EQ(config::setupConfig().colors, config::kColorDefaults);
    EXPECT_FALSE(fs::exists(ConfigFile())) << "no options: nothing written";
    Start({"/B"});
    EXPECT_EQ(config::setupConfig().colorFlag, 0);
    EXPECT_EQ(config::setupConfig().colors, config::kMonochromeDefaults);
    // /B then /c: the later option sets colour flag 1 and the colour defaults.
    Start({"/B", "/c"});
    EXPECT_EQ(config::setupConfig().colorFlag, 1);
    EXPECT_EQ(config::setupConfig().colors, config::kColorDefaults);
    // /V turns on service output and hides the cursor.
    Start({"/V"});
    EXPECT_TRUE(tui::ServiceOutput());
    EXPECT_FALSE(tui::IsCursorVisible());
}

TEST_F(ShellTest, OptionsAreSavedAndWinOverTheLoadedFile) {
    // /B then /C: the later option wins and the colour set is saved.
    Start({"/B", "/C", "/R"});
    std::vector<uint8_t> saved = ReadConfig();
    // The saved configuration is 116 bytes: byte 0 holds the first colour, byte 76 the colour flag
    // and byte 82 the printer check flag.
    ASSERT_EQ(saved.size(), 116u);
    EXPECT_EQ(saved[0], config::kColorDefaults[0]);
    EXPECT_EQ(saved[76], 1);  // colour flag
    EXPECT_EQ(saved[82], 0);  // printer check flag from /R
    // Without options the saved file is loaded as it is.
    saved[76] = 0;
    saved[0] = 0x5A;
    {
        std::ofstream out(ConfigFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(saved.data()), saved.size());
    }
    Start({});
    EXPECT_EQ(config::setupConfig().colorFlag, 0);
    EXPECT_EQ(config::setupConfig().colors[0], 0x5A);
    EXPECT_EQ(config::setupConfig().printerCheck, 0);
    EXPECT_EQ(ReadConfig(), saved) << "no options: the file is not rewritten";
    // /C replaces the loaded colours by the colour defaults, and saves.
    Start({"/C"});
    EXPECT_EQ(config::setupConfig().colors, config::kColorDefaults);
    EXPECT_EQ(ReadConfig()[0], config::kColorDefaults[0]);
}

TEST_F(ShellTest, MonochromeDisplayKeepsTheMonochromeSetEvenWithC) {
    // On a monochrome display, /C sets the colour flag to 1 but the colours stay the monochrome
    // set.
    mc.setMonochrome(true);
    Start({});
    EXPECT_EQ(config::setupConfig().colorFlag, 0);
    Start({"/C"});
    EXPECT_EQ(config::setupConfig().colorFlag, 1);
    EXPECT_EQ(config::setupConfig().colors, config::kMonochromeDefaults);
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
    const int bg = config::kColorDefaults[config::CLR_MAIN_BACKGROUND];
    EXPECT_EQ(tui::GetCell(0, 0), bg * 256 + 0xDA);
    EXPECT_EQ(tui::GetCell(22, 79), bg * 256 + 0xD9);
    std::string title = std::string(" ") + app::programTitle() + " by " + app::makerLine() + " ";
    // len is the title's two texts plus 4 for " by ", without the two padding spaces. With a
    // 34-character title and a 21-character maker line, len is 59 and the row starts at column 38
    // - 29 = 9, running 61 cells to column 69.
    int len =
        static_cast<int>(std::strlen(app::programTitle()) + 4 + std::strlen(app::makerLine()));
    EXPECT_EQ(Row(0, 38 - len / 2, static_cast<int>(title.size())), title);
    // The second line is centred one column further right, at 39 minus half its length.
    std::string second = app::secondTitleLine();
    EXPECT_EQ(Row(1, 39 - static_cast<int>(second.size()) / 2, static_cast<int>(second.size())),
              second);
    // The prompt is 86 characters; the first 80 stay visible.
    EXPECT_EQ(Row(23), std::string(" F2:Change Setup - Screen Colors, Printer Setup, Display "
                                   "Format etc.                  ")
                           .substr(0, 80));
    // The bottom row's four labels stand at the fixed columns 0, 16, 31 and 46.
    EXPECT_EQ(Row(24, 0, 13), " F1:Help Menu");
    EXPECT_EQ(Row(24, 16, 12), "General Help");
    EXPECT_EQ(Row(24, 31, 13), "Function Help");
    EXPECT_EQ(Row(24, 46, 12), "Print Manual");
    EXPECT_EQ(tui::GetCell(24, 79) >> 8, config::kColorDefaults[config::CLR_BOTTOM_PROMPT]);
}

TEST_F(ShellTest, CalculatorPromptIsOneFullRow) {
    Start({});
    // Row(24) is always 80 characters long, so the equality below means that the prompt text
    // exactly fills the row.
    calc::showCalculatorPrompt();
    EXPECT_EQ(Row(24), std::string(" F1:Help  F2:Change Setup   Select Function: Position bar (") +
                           "\x18\x19" + ") and press ENTER  ");
}

TEST_F(ShellTest, EscMovesTheBarBackAndQuitClearsTheScreen) {
    Start({});
    // Down twice, Esc: the menu stays and the bar goes back to the first entry; Enter runs
    // entry 0, which returns at once; then Q quits.
    // The loan calculator opened by Enter is left with Esc.
    mc.ext(tui::KC_DOWN)
        .ext(tui::KC_DOWN)
        .key(tui::KC_ESC)
        .key(tui::KC_ENTER)
        .key(tui::KC_ESC)
        .key('q');
    // mainLoop returns 0 on Q and leaves the screen blank in attribute 0x07 with the cursor shown
    // again.
    EXPECT_EQ(app::mainLoop(), 0);
    for (int r = 0; r < 25; ++r) EXPECT_EQ(Row(r), std::string(80, ' ')) << r;
    EXPECT_EQ(tui::GetCell(12, 40) >> 8, 0x07);
    EXPECT_TRUE(tui::IsCursorVisible());
    // The quit entry stays remembered, and no function is counted as running.
    EXPECT_EQ(app::shellState().rememberedEntry, app::kQuitEntry);
    EXPECT_EQ(app::shellState().runningFunction, -1);
}

namespace {
// Holds only the last bar row seen: each key wait overwrites it, so after the loop it is the row
// at the final wait.
struct BarProbe {
    int barRow = -1;
};
void FindBar(platform::MemoryConsole&, void* ctx) {
    static_cast<BarProbe*>(ctx)->barRow = ShellTest::MainBarRow();
}
}  // namespace

TEST_F(ShellTest, MenuReopensOnTheEntryJustRun) {
    Start({});
    BarProbe probe;
    mc.setBeforeKey(FindBar, &probe);
    // "G" runs graded savings (entry 9), ESC leaves its form; when the menu opens again the
    // bar is on row 6 + 9.
    mc.key('g').key(tui::KC_ESC).key('q');
    try {
        app::mainLoop();
    } catch (...) {
    }
    // 15 = 6 + 9: the entries start on row 6 and graded savings is entry 9.
    EXPECT_EQ(probe.barRow, 15);
}
