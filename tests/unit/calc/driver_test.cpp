// The calculator driver on a calculator that exists only here: a saver putting the same
// deposit in every month for some years at 1 % a month. It is a description and nothing
// else (the model below is its only code), so everything it does on the screen and on
// paper comes from the driver's own paths.
#include "calc/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/calc_fixture.h"
#include "calc/table_views.h"
#include "report/numtext.h"
#include "report/sink.h"

namespace {

int g_modelRuns = 0;  // how often the saver's model ran

// ---- The saver, described -----------------------------------------------------------------
constexpr tui::FormField kFields[] = {{3, 10, 2, 0, tui::FT_UNSIGNED},
                                      {3, 30, 8, 2, tui::FT_AMOUNT}};
constexpr const char* kLabels[] = {"Years:              Deposit:", "*"};
constexpr tui::MenuEntry kEntries[] = {
    {1, " Every"}, {1, " Yearly"}, {1, " Print"}, {1, " Quarterly print"},
    {1, " Input"}, {1, " Back"},   {0, "*"},
};
const tui::MenuDef kMenu = {"[ Saver ]", kEntries};
constexpr calc::Placement kResults[] = {calc::textAt(5, 3, "Balance:"),
                                        calc::moneyEndingIn(5, 30, calc::FIG_FUTURE_VALUE)};
constexpr calc::SummaryLine kSummary[] = {
    calc::amountLine("Monthly deposit : ", calc::FIG_PAYMENT),
    calc::amountLine("Final balance   : ", calc::FIG_FUTURE_VALUE)};

// Deposits at the start of each month; no years or no deposit is refused.
calc::Computation saverModel(const calc::CalculatorInputs& in) {
    ++g_modelRuns;
    calc::Computation c;
    c.periods = model::periodsOf(finance::FREQ_MONTHLY, in.years, 0, 12);
    if (in.years == 0 || in.amount == 0) c.rejection = model::REJ_INPUTS;
    c.schedule = {
        .kind = model::SCHED_DEPOSITS, .n = c.periods.n, .i = c.periods.i, .payment = in.amount};
    c.years = in.years;
    c.figures[calc::FIG_PAYMENT] = in.amount;
    c.figures[calc::FIG_FUTURE_VALUE] = model::depositTotals(c.schedule).balance;
    return c;
}

const calc::Calculator kSaver{
    .title = "[ Saver ]",
    .outputMenu = &kMenu,
    .form = {.fields = kFields, .fieldsWithoutDates = 2},
    .slots = {.years = 0, .months = -1, .rate = -1, .amount = 1},
    .labels = {.row = 3, .col = 3, .plain = kLabels, .dated = kLabels},
    .model = saverModel,
    .results = kResults,
    .banner = "--[ Saver ]--\n",
    .summary = kSummary,
    .table = &calc::depositView(),
};
// -------------------------------------------------------------------------------------------

class Driver : public calctest::CalcTest {
  protected:
    void SetUp() override {
        CalcTest::SetUp();
        g_modelRuns = 0;
        saver = kSaver;
        calc::resetCalculator(saver, state);
    }
    calc::Calculator saver;
    calc::CalculatorState state;
    void run() { calc::runCalculator(saver, state); }
    int screensWith(const std::string& text) const {
        int n = 0;
        for (const auto& s : shown.screens) n += s.find(text) != std::string::npos;
        return n;
    }
    // The two inputs typed into a first form.
    void type(const char* years, const char* deposit) {
        mc.text(years).key('\r').text(deposit).key('\r');
    }
};

TEST_F(Driver, ScreenSetUp) {
    mc.key(tui::KC_ESC);
    run();
    const uint8_t bg = config::color(config::CLR_OUTPUT_BACKGROUND);
    EXPECT_EQ(tui::GetCell(0, 0), bg * 256 + 0xDA);
    EXPECT_EQ(tui::GetCell(0, 79), bg * 256 + 0xBF);
    EXPECT_EQ(tui::GetCell(23, 79), bg * 256 + 0xB3);  // row 24 holds the bottom prompt
    EXPECT_EQ(tui::GetCell(7, 0), bg * 256 + 0xC6);
    EXPECT_EQ(tui::GetCell(7, 40), bg * 256 + 0xCD);
    EXPECT_EQ(tui::GetCell(7, 79), bg * 256 + 0xB5);
    EXPECT_EQ(row(0, 35, 9), "[ Saver ]");  // 39 − 9 / 2
    EXPECT_EQ(attr(0, 35), (config::color(config::CLR_OUTPUT_TEXT) & 0xF0) | 0x0F);
    EXPECT_EQ(row(3, 3, 6), "Years:");
    EXPECT_EQ(attr(3, 3), config::color(config::CLR_OUTPUT_TEXT));
    const std::string prompt =
        " F1:Help  F2:Change Setup   Select Function: Position bar (\x18\x19) and press ENTER";
    EXPECT_EQ(row(24, 0, static_cast<int>(prompt.size())), prompt);
    EXPECT_EQ(attr(24, 0), config::color(config::CLR_BOTTOM_PROMPT));
    EXPECT_EQ(g_modelRuns, 0);  // ESC in the form: no compute step
}

// A refused input: the model's rejection text in the error box, the form again; then the
// accepted inputs' result placed as described and a yearly table of the deposit view.
TEST_F(Driver, RejectionThenResultAndYearlyTable) {
    type("2", "0");
    mc.key('\r');  // the message box
    type("2", "100");
    mc.key('y').key('x');  // yearly table, its closing prompt
    mc.key('b');
    run();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(screensWith("Input values not appropriate!"), 1);
    // 24 deposits of 100 at 1 %: each month's interest rounded to cents.
    const model::DepositTotals t = model::depositTotals(state.last.schedule);
    EXPECT_EQ(report::moneyText(t.balance), "$2,724.32");
    EXPECT_EQ(row(5, 3, 8), "Balance:");
    EXPECT_EQ(row(5, 22, 9), "$2,724.32");
    const std::string& table = shown.screens[shown.screens.size() - 2];
    EXPECT_EQ(tableRow(table, 10),
              (std::vector<std::string>{"1", "12", "12", "$1,200.00", "$80.93", "$1,280.93"}));
    EXPECT_EQ(tableRow(table, 11),
              (std::vector<std::string>{"2", "12", "24", "$1,200.00", "$243.39", "$2,724.32"}));
}

TEST_F(Driver, TheMenuRemembersTheLastEntryDuringTheVisit) {
    type("2", "100");
    mc.key('y').key('x');   // yearly table, its closing prompt
    mc.key('\r').key('x');  // Enter: the bar stands on "Yearly" again
    mc.key('b');
    run();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(tableRow(screenNow(), 11)[2], "24");  // the second table had yearly rows too
}

TEST_F(Driver, CustomActionsMapEntriesToOutputs) {
    static const calc::OutputAction actions[] = {
        calc::OUT_RETURN,       calc::OUT_SCREEN_YEARLY, calc::OUT_SCREEN_EVERY,
        calc::OUT_PRINT_YEARLY, calc::OUT_RETURN,        calc::OUT_RETURN,
    };
    saver.actions = actions;
    type("2", "100");
    mc.key('p').key('x').key('x');  // entry 2, " Print", is a screen table here (a pause)
    mc.key('q').key('\r');          // entry 3 prints yearly rows
    mc.key('e');                    // entry 0 returns
    run();
    EXPECT_EQ(mc.keysLeft(), 0u);
    const std::vector<std::string> lines = printedLines();
    std::vector<std::string> summary(lines.begin() + 3, lines.begin() + 8);
    EXPECT_EQ(summary,
              (std::vector<std::string>{"", "--[ Saver ]--", "", "     Monthly deposit :  $100.00",
                                        "     Final balance   :  $2,724.32"}));
    EXPECT_NE(printed().find("  2   12   24 "), std::string::npos);
}

TEST_F(Driver, PrintFailureCanLeaveToTheMainMenu) {
    config::selectPrinter(config::PRINTER_NONE);
    saver.printFailureLeaves = true;
    type("2", "100");
    mc.key('p').key('x');  // no printer: the box, then straight back to the main menu
    run();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(screensWith(" Quarterly print"), 1);  // the menu was not shown again
}

TEST_F(Driver, ChangeInputsWithAndWithoutTheRecomputeAfterwards) {
    saver.recomputeAfterEdit = false;
    type("2", "100");
    mc.key('i').key(tui::KC_ESC);  // change inputs: leave at once
    mc.key('b');
    run();
    EXPECT_EQ(mc.keysLeft(), 0u);
    // The form's compute, the one before the editor, the one after ESC inside the editor.
    EXPECT_EQ(g_modelRuns, 3);

    g_modelRuns = 0;
    saver.recomputeAfterEdit = true;
    type("2", "100");
    mc.key('i').key(tui::KC_ESC).key('b');
    run();
    EXPECT_EQ(g_modelRuns, 4);
}

// The divider row is the calculator's choice.
TEST_F(Driver, TheDividerRowIsData) {
    const uint8_t bg = config::color(config::CLR_OUTPUT_BACKGROUND);
    saver.dividerRow = 8;
    mc.key(tui::KC_ESC);
    run();
    EXPECT_EQ(tui::GetCell(8, 0), bg * 256 + 0xC6);
    EXPECT_EQ(tui::GetCell(8, 79), bg * 256 + 0xB5);
    EXPECT_EQ(tui::GetCell(7, 79), bg * 256 + 0xB3);
}

}  // namespace
