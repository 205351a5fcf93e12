// The savings calculators from their main-menu entries on the memory console: forms,
// tables with their pauses and closing prompts, the result row after a level table, the
// print start that fails, "Change Input Values" without a compute step after the editor,
// the shared compounding selection, the start date, and single-sum tables that leave the
// inputs alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/savings_fixture.h"
#include "report/numtext.h"

namespace {

using namespace calctest;

using finance::FREQ_ANNUAL;
using finance::FREQ_MONTHLY;
using finance::FREQ_WEEKLY;
using Words = std::vector<std::string>;

constexpr const char* kDepositPause = "(Press any key to continue, ESC for menu)";
constexpr const char* kClosing = "Press any key for option menu ...";

class SavingsFlow : public calctest::SavingsTest {
  protected:
    // Years, months, rate, amount, then the compounding list: Enter keeps its entry, a
    // letter picks another.
    void typeForm(const char* years, const char* months, const char* rate, const char* amount,
                  int listKey = '\r') {
        mc.text(years).key('\r').text(months).key('\r').text(rate).key('\r');
        mc.text(amount).key('\r').key(listKey);
    }
    int countScreensWith(const std::string& text) const {
        return static_cast<int>(
            std::count_if(shown.screens.begin(), shown.screens.end(),
                          [&](const std::string& s) { return s.find(text) != std::string::npos; }));
    }
    std::vector<size_t> screensWith(const std::string& text) const {
        std::vector<size_t> at;
        for (size_t i = 0; i < shown.screens.size(); ++i)
            if (shown.screens[i].find(text) != std::string::npos) at.push_back(i);
        return at;
    }
    const std::string& screen(size_t i) const { return shown.screens[i]; }
};

// The worked savings plan: 120 deposits shown page by page with a pause after rows 12 to
// 108 (not after 120); the table ends at 19,999.37 and the result row then shows the
// table's interest, 5,427.77, instead of 5,428.40.
TEST_F(SavingsFlow, EveryDepositTableAndTheResultRowAfterIt) {
    typeForm("10", "0", "6", "20000");
    mc.key('e');
    for (int i = 0; i < 9; ++i) mc.key('x');  // the pauses
    mc.key('x');                              // the closing prompt
    mc.key('m');
    savings().run();
    EXPECT_EQ(mc.keysLeft(), 0u);

    const std::vector<size_t> menus = screensWith("[ Savings Menu ]");
    ASSERT_EQ(menus.size(), 2u);
    const std::string& first = screen(menus[0]);
    EXPECT_EQ(screenRow(first, 0).substr(30, 19), "[ Savings Planner ]");
    EXPECT_EQ(tableRow(first, 6), (Words{"$121.43", "$14,571.60", "$5,428.40"}));

    const std::vector<size_t> pauses = screensWith(kDepositPause);
    ASSERT_EQ(pauses.size(), 9u);
    for (size_t p = 0; p < pauses.size(); ++p) {
        const Words last = tableRow(screen(pauses[p]), 21);
        ASSERT_GE(last.size(), 3u);
        EXPECT_EQ(last[2], std::to_string(12 * (p + 1))) << p;
        EXPECT_EQ(screenRow(screen(pauses[p]), 24).find(kDepositPause), 19u);
    }
    const std::vector<size_t> closing = screensWith(kClosing);
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_EQ(tableRow(screen(closing[0]), 21),
              (Words{"10", "12", "120", "$121.43", "$99.50", "$19,999.37"}));
    EXPECT_EQ(tableRow(screen(closing[0]), 10)[2], "109");
    EXPECT_EQ(screenRow(screen(closing[0]), 6).substr(62, 9), "$5,427.77");
    EXPECT_EQ(screenRow(screen(menus[1]), 6).substr(62, 9), "$5,427.77");
}

// ESC at a pause ends the table: no closing prompt and the result row keeps its figure.
TEST_F(SavingsFlow, EscAtAPauseLeavesTheResultRow) {
    typeForm("10", "0", "6", "20000");
    mc.key('e').key('x').key(tui::KC_ESC);
    mc.key('m');
    savings().run();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(countScreensWith(kClosing), 0);
    EXPECT_EQ(screenRow(shown.screens.back(), 6).substr(62, 9), "$5,428.40");
    EXPECT_EQ(tableRow(shown.screens.back(), 21)[2], "24");
}

// Each table labels its rows by its own frequency: Weekly "Yr  Wk", Monthly "Yr  Mo".
TEST_F(SavingsFlow, WeeklyThenMonthlyHeadings) {
    for (int frequency : {FREQ_WEEKLY, FREQ_MONTHLY}) {
        setSavings(10, 0, 6, 20000, frequency);
        ASSERT_EQ(savings().compute(), 0);
        mc.key('x');
        ASSERT_EQ(savings().output(true, false), 0);
        EXPECT_EQ(row(8, 2, 12), frequency == FREQ_WEEKLY ? "Yr  Wk  Dep#" : "Yr  Mo  Dep#");
        EXPECT_EQ(tableRow(screenNow(), 10)[1], frequency == FREQ_WEEKLY ? "52" : "12");
    }
}

// Yearly rows of an 18-month plan: deposits 12 and 18, showing 12 and 6 deposits.
TEST_F(SavingsFlow, YearlyRowsSumTheirDeposits) {
    setSavings(1, 6, 0, 1800, FREQ_MONTHLY);
    ASSERT_EQ(savings().compute(), 0);
    mc.key('x');
    ASSERT_EQ(savings().output(true, false), 0);
    EXPECT_EQ(tableRow(screenNow(), 10),
              (Words{"1", "12", "12", "$1,200.00", "$0.00", "$1,200.00"}));
    EXPECT_EQ(tableRow(screenNow(), 11), (Words{"2", "6", "18", "$600.00", "$0.00", "$1,800.00"}));
    EXPECT_EQ(trim(row(12, 1, 78)), "");
}

// A print job that does not start: the savings planner and the graded savings planner go
// back to the main menu, the other two calculators to their output menu.
TEST_F(SavingsFlow, AFailedPrintStartLeavesOrShowsTheMenu) {
    struct Case {
        const char* name;
        void (*run)();
        const char* menu;
        bool leaves;
        bool graded;
    } cases[] = {
        {"savings", [] { savings().run(); }, "[ Savings Menu ]", true, false},
        {"graded", [] { gradedSavings().run(); }, "[ Savings Menu ]", true, true},
        {"regular", [] { regularDeposits().run(); }, "[ Regular Deposits Menu ]", false, false},
        {"present value", runPresentValue, "[ Output Menu ]", false, false},
        {"future value", runFutureValue, "[ Output Menu ]", false, false},
    };
    config::selectPrinter(config::PRINTER_NONE);
    for (const Case& c : cases) {
        shown.screens.clear();
        if (c.graded) {
            mc.text("10").key('\r').text("0").key('\r').text("6").key('\r').text("3").key('\r');
            mc.text("20000").key('\r').key('\r');
        } else {
            typeForm("10", "0", "6", "20000");
        }
        mc.key('p').key('x');  // print every period; the error box
        if (!c.leaves) mc.key('m');
        c.run();
        EXPECT_EQ(mc.keysLeft(), 0u) << c.name;
        EXPECT_TRUE(shown.showed("No printer selected")) << c.name;
        EXPECT_EQ(countScreensWith(c.menu), c.leaves ? 1 : 2) << c.name;
    }
}

// "Change Input Values": the result row is recomputed as the user types, a rejected
// change shows the box and editing goes on; when the editor ends the menu follows at once
// and the tables use the last accepted computation.
TEST_F(SavingsFlow, ChangeInputValuesKeepsTheLastAcceptedPlan) {
    typeForm("10", "0", "6", "20000");
    mc.key('i');
    mc.text("0").key('\r');  // years 0 with months 0: rejected after the key
    mc.key('x');             // its box
    mc.key(tui::KC_ESC);     // the editor ends; the compute step runs after that key too
    mc.key('x');             // its box; no compute step after the editor
    mc.key('y').key('x');    // yearly totals, the closing prompt
    mc.key('m');
    savings().run();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(countScreensWith("Input values not appropriate!"), 2);
    EXPECT_TRUE(shown.showed(calc::kEditPrompt));
    EXPECT_EQ(states().savings.values[calc::kDepositSlots.years], 0);
    const std::vector<size_t> closing = screensWith(kClosing);
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_EQ(tableRow(screen(closing[0]), 19),
              (Words{"10", "12", "120", "$1,457.16", "$1,122.64", "$19,999.37"}));
    EXPECT_EQ(screenRow(shown.screens.back(), 24).substr(0, 9), " F1:Help ");
}

// While editing, a new goal is recomputed at once; without dates rows 4 and 5 were blanked
// first and the compute step writes the result lines again.
TEST_F(SavingsFlow, ChangeInputValuesRecomputesWhileTyping) {
    typeForm("10", "0", "6", "20000");
    mc.key('i');
    mc.ext(tui::KC_RIGHT).ext(tui::KC_RIGHT).ext(tui::KC_RIGHT).text("40000").key('\r');
    mc.key(tui::KC_ESC);  // in the compounding list that opens next: the form ends
    mc.key('m');
    savings().run();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(countScreensWith("[COMPOUNDING]"), 2);  // the form's, and the editor's
    EXPECT_EQ(tableRow(shown.screens.back(), 6), (Words{"$242.87", "$29,144.40", "$10,855.60"}));
    EXPECT_EQ(states().savings.last[calc::FIG_FUTURE_VALUE], 40000);
}

// The compounding chosen in one calculator is preselected in the others.
TEST_F(SavingsFlow, TheCompoundingSelectionIsShared) {
    typeForm("1", "0", "6", "5200", 'w');  // Weekly in the savings planner
    mc.key('m');
    savings().run();
    EXPECT_EQ(trim(row(5, 1, 20)), "Weekly Deposits");

    typeForm("1", "0", "6", "100");  // Enter keeps the list's entry
    mc.key('m');
    regularDeposits().run();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(states().regularDeposits.last.periods.frequency, FREQ_WEEKLY);
    EXPECT_EQ(states().regularDeposits.last.periods.n, 52);
    EXPECT_EQ(row(2, 50, 8), " Weekly ");

    typeForm("1", "0", "6", "100", 'a');  // Annual in the future value of a single sum
    mc.key('m');
    runFutureValue();
    mc.text("1").key('\r').text("0").key('\r').text("6").key('\r').text("3").key('\r');
    mc.text("100").key('\r').key('\r');
    mc.key('m');
    gradedSavings().run();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(states().gradedSavings.last.periods.frequency, FREQ_ANNUAL);
}

// Each entry sets the start date to today; the inputs keep their values between visits.
TEST_F(SavingsFlow, EachEntryStartsToday) {
    setSavings(10, 0, 6, 20000, FREQ_MONTHLY, date(1989, 3, 15));
    setSingleSum(SINGLE_SUM_PRESENT_VALUE, 15, 0, 8, 32000, FREQ_MONTHLY, date(1989, 3, 15));
    finance::PlanDate today{};
    finance::todayDate(today);
    mc.key(tui::KC_ESC);
    savings().run();
    mc.key(tui::KC_ESC);
    runFutureValue();
    EXPECT_EQ(mc.keysLeft(), 0u);
    for (const finance::PlanDate& d : {states().savings.date, states().singleSum.date}) {
        EXPECT_EQ(d.year, today.year);
        EXPECT_EQ(d.dayOfYear, today.dayOfYear);
    }
    EXPECT_EQ(states().savings.values[calc::kDepositSlots.amount], 20000);
    // The single sum's amount is shared by both modes.
    EXPECT_EQ(states().singleSum.values[calc::kDepositSlots.amount], 32000);
    EXPECT_EQ(singleSumMode, SINGLE_SUM_FUTURE_VALUE);
}

// Graded deposits: the yearly rows show the deposit of the period, raised by 5 % after
// each year (93.06, then 97.71), and a graded table leaves the result row alone.
TEST_F(SavingsFlow, GradedYearlyRowsShowTheCurrentDeposit) {
    setGraded(25, 0, 8.5, 5, 150000, FREQ_MONTHLY);
    ASSERT_EQ(gradedSavings().compute(), 0);
    mc.key('x').key('x').key('x');  // the pauses after 12 and 24 rows, the closing prompt
    ASSERT_EQ(gradedSavings().output(true, false), 0);
    EXPECT_EQ(mc.keysLeft(), 0u);
    const std::string& firstPage = shown.screens[0];
    EXPECT_EQ(tableRow(firstPage, 10)[3], "$93.06");
    EXPECT_EQ(tableRow(firstPage, 11)[3], "$97.71");
    EXPECT_EQ(tableRow(firstPage, 12)[3], "$102.60");
    EXPECT_EQ(tableRow(screenNow(), 21),
              (Words{"25", "12", "300", "$300.19", "$12,047.32", "$150,019.52"}));
    EXPECT_EQ(trim(row(6, 15, 63)), "");  // nothing beside the deposit
}

// Annual grading: the deposit of year 2 equals that of year 1 in the table; without
// inflation the table is level and writes its interest on the result row.
TEST_F(SavingsFlow, GradedAnnualAndWithoutInflation) {
    setGraded(3, 0, 0, 10, 310, FREQ_ANNUAL);
    ASSERT_EQ(gradedSavings().compute(), 0);
    mc.key('x');
    ASSERT_EQ(gradedSavings().output(false, false), 0);
    std::vector<std::string> deposits;
    for (int r = 10; r <= 12; ++r) deposits.push_back(tableRow(screenNow(), r)[3]);
    const std::string first = report::moneyText(states().gradedSavings.last[calc::FIG_PAYMENT]);
    EXPECT_EQ(deposits[0], first);
    EXPECT_EQ(deposits[1], first);
    EXPECT_NE(deposits[2], first);

    setGraded(10, 0, 6, 0, 20000, FREQ_MONTHLY);
    ASSERT_EQ(gradedSavings().compute(), 0);
    mc.key('x');
    ASSERT_EQ(gradedSavings().output(true, false), 0);
    EXPECT_EQ(row(6, 62, 9), "$5,427.77");
}

// Showing a future-value table twice gives the same table; the inputs stay as typed, and
// "Change Input Values" shows the amount that was typed.
TEST_F(SavingsFlow, SingleSumTablesLeaveTheInputsAlone) {
    typeForm("23", "0", "8.25", "2000");
    mc.key('y').key('x').key('x');  // yearly rows: a pause after 12, the closing prompt
    mc.key('y').key('x').key('x');
    mc.key('i').key(tui::KC_ESC);
    mc.key('m');
    runFutureValue();
    EXPECT_EQ(mc.keysLeft(), 0u);
    const std::vector<size_t> closing = screensWith(kClosing);
    ASSERT_EQ(closing.size(), 2u);
    const auto tableOf = [&](size_t i) {
        std::string t;
        for (int r = 8; r <= 23; ++r) t += screenRow(screen(i), r) + "\n";
        return t;
    };
    EXPECT_EQ(tableOf(closing[0]), tableOf(closing[1]));
    EXPECT_EQ(tableRow(screen(closing[0]), 21),
              (Words{"23", "12", "276", "$1,045.97", "$13,252.08", "$11,252.08"}));
    EXPECT_EQ(states().singleSum.values[calc::kDepositSlots.amount], 2000);
    const std::vector<size_t> editing = screensWith(calc::kEditPrompt);
    ASSERT_FALSE(editing.empty());
    EXPECT_EQ(screenRow(screen(editing[0]), 2).substr(36, 9), "$2,000.00");
    EXPECT_EQ(tableRow(screen(editing[0]), 6), (Words{"$13,252.08", "$11,252.08"}));
}

// A term without a period: the single-sum table has a heading and no rows; the regular
// deposits table shows no rows and a total interest of $0.00.
TEST_F(SavingsFlow, TablesWithoutAPeriod) {
    setSingleSum(SINGLE_SUM_FUTURE_VALUE, 0, 6, 8, 1000, FREQ_ANNUAL);
    ASSERT_EQ(singleSum().compute(), 0);
    mc.key('x');
    ASSERT_EQ(singleSum().output(false, false), 0);
    EXPECT_EQ(row(8, 2, 12), "Yr  Mo  Dep#");
    EXPECT_EQ(trim(row(10, 1, 78)), "");
    EXPECT_TRUE(shown.showed(kClosing));

    setRegular(0, 6, 5, 100, FREQ_ANNUAL);
    ASSERT_EQ(regularDeposits().compute(), 0);
    mc.key('x');
    ASSERT_EQ(regularDeposits().output(false, false), 0);
    EXPECT_EQ(trim(row(10, 1, 78)), "");
    EXPECT_EQ(resultWords(), (Words{"$0.00", "$0.00", "$0.00"}));
}

// With dates the form asks for the start date, and the deposit table's rows carry the end
// of each period: the first row is one period after the start date.
TEST_F(SavingsFlow, DatedFormAndFirstRow) {
    setFormat(1);
    typeForm("10", "0", "6", "20000");
    mc.text("3-15-89").key('\r');
    mc.key('e').key(tui::KC_ESC);
    mc.key('m');
    savings().run();
    EXPECT_EQ(mc.keysLeft(), 0u);
    const finance::PlanDate& d = states().savings.date;
    EXPECT_EQ(d.year, 1989);
    EXPECT_EQ(d.month, 3);
    EXPECT_EQ(d.day, 15);
    const std::vector<size_t> pauses = screensWith(kDepositPause);
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_EQ(screenRow(screen(pauses[0]), 1).substr(3, 71),
              "Accumulation      Rate       Savings  Goal     Compounding   Start Date");
    EXPECT_EQ(screenRow(screen(pauses[0]), 8).substr(2, 12), "Year Mon Day");
    EXPECT_EQ(screenRow(screen(pauses[0]), 10).substr(1, 14), " 1989 APR 15  ");
    // The deposit made in March 1990 closes 1989 with ten deposits.
    EXPECT_EQ(screenRow(screen(pauses[0]), 23).substr(3, 65),
              "1989 Interest:           $27.69      Deposits:          $1,214.30");
}

}  // namespace
