// The withdrawal calculators from their main-menu entries on the memory console: screen,
// form, results, output menu and tables, rejected inputs, "Change Input Values" with the
// live recompute, a print job that does not start, and the values set at each entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/withdraw_fixture.h"
#include "finance/dates.h"

namespace {

using finance::FREQ_MONTHLY;
using finance::FREQ_WEEKLY;

class WithdrawFlow : public calctest::WithdrawTest {
  protected:
    // Keys that fill a five-field form (years, months, rate, amount, the frequency list,
    // whose Enter keeps Monthly); the graded form has the inflation rate after the rate.
    void typeForm(const char* years, const char* months, const char* rate, const char* amount) {
        mc.text(years).key('\r').text(months).key('\r').text(rate).key('\r');
        mc.text(amount).key('\r').key('\r');
    }
    void typeGradedForm(const char* years, const char* months, const char* rate,
                        const char* inflation, const char* amount) {
        mc.text(years).key('\r').text(months).key('\r').text(rate).key('\r');
        mc.text(inflation).key('\r').text(amount).key('\r').key('\r');
    }
    const std::string& screenWith(const std::string& text, size_t from = 0) {
        const int at = firstScreenWith(text, from);
        EXPECT_GE(at, 0) << text;
        static const std::string none;
        return at < 0 ? none : shown.screens[static_cast<size_t>(at)];
    }
};

TEST_F(WithdrawFlow, PresentValueFromFormToTablesAndBack) {
    typeForm("20", "0", "8", "500");
    mc.key('y').key('x').key('x');  // yearly rows: one pause, then the closing prompt
    mc.key('m');
    withdrawals().run();
    EXPECT_EQ(mc.keysLeft(), 0u);

    const std::string& menu = screenWith("[ Present Value Installments Menu ]");
    EXPECT_EQ(screenRow(menu, 0).substr(23, 32), "[ Present Value of Withdrawals ]");
    EXPECT_EQ(screenRow(menu, 2).substr(3, 70),
              "Duration of Plan          Interest Rate        Withdrawals   Frequency");
    EXPECT_EQ(screenRow(menu, 3).substr(3, 75),
              "  Years: 20 + Months: 0       8.00%                $500.00    Monthly      ");
    EXPECT_EQ(screenRow(menu, 5).substr(3, 31), "Present Value is :   $59,777.15");
    EXPECT_EQ(screenRow(menu, 6).substr(3, 32), "Total withdrawals:   $120,000.00");
    for (const char* entry :
         {" Screen:  Show Every Withdrawal", "          Show Yearly Withdrawal Totals",
          " Printer: Show Every Withdrawal", " Input:   Change Input Values",
          " <Return to Main Menu>"})
        EXPECT_NE(menu.find(entry), std::string::npos) << entry;

    // Yearly rows: a pause after 12 of the 20, the closing prompt after the last.
    const std::string& pause = screenWith("Press any key to continue");
    EXPECT_EQ(tableRow(pause, 21)[2], "144");
    const std::string& closing = screenWith("Press any key for option menu ...");
    EXPECT_EQ(tableRow(closing, 21),
              (Words{"20", "12", "240", "$500.00", "$3.31", "$0.04", "$60,222.89"}));
    EXPECT_EQ(screenRow(shown.screens.back(), 24).substr(0, 9), " F1:Help ");
}

TEST_F(WithdrawFlow, GradedAndPlannerShowTheirResultsAndMenus) {
    typeGradedForm("25", "0", "8", "5", "650");
    mc.key(tui::KC_ESC);
    gradedWithdrawals().run();
    EXPECT_EQ(mc.keysLeft(), 0u);
    const std::string& graded = screenWith("[ Present Value Installments Menu ]");
    EXPECT_EQ(screenRow(graded, 0).substr(20, 39), "[ Present Value of Graded Withdrawals ]");
    EXPECT_EQ(screenRow(graded, 3).substr(3, 42), "  Years : 25        Balance Rate  :  8.00%");
    EXPECT_EQ(screenRow(graded, 4).substr(3, 42), " +Months: 0         Inflation Rate:  5.00%");
    EXPECT_EQ(screenRow(graded, 6).substr(3, 32), "Present Value is :   $132,094.04");
    EXPECT_EQ(trim(screenRow(graded, 5).substr(1, 78)), "");

    shown.screens.clear();
    typeForm("6", "0", "7.5", "20000");
    mc.key('m');
    withdrawalPlanner().run();
    EXPECT_EQ(mc.keysLeft(), 0u);
    // The menu has the screen's title.
    const std::string& planner = screenWith(" Screen:  Show Every Withdrawal");
    EXPECT_EQ(screenRow(planner, 0).substr(28, 22), "[ Withdrawal Planner ]");
    EXPECT_EQ(countScreensWith("[ Withdrawal Planner ]"), static_cast<int>(shown.screens.size()));
    EXPECT_EQ(screenRow(planner, 2).substr(3, 70),
              "Withdrawal Duration       Interest Rate    Starting Amount   Frequency");
    EXPECT_EQ(screenRow(planner, 5).substr(3, 28), "Withdrawal Amount:   $345.80");
    EXPECT_EQ(screenRow(planner, 6).substr(3, 31), "Total withdrawals:   $24,897.60");
}

TEST_F(WithdrawFlow, RejectedInputsFillTheFormAgain) {
    typeForm("0", "0", "8", "1000");
    mc.key('x');  // the rejection's box
    typeForm("1", "0", "8", "1000");
    mc.key('m');
    withdrawals().run();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(countScreensWith("of withdrawals may not be zero."), 1);
    EXPECT_EQ(states().withdrawals.last.periods.n, 12);

    // Six months of Annual withdrawals are none: the planner rejects them.
    shown.screens.clear();
    mc.text("0").key('\r').text("6").key('\r').text("8").key('\r').text("1000").key('\r');
    mc.text("a");                     // Annual from the list
    mc.key('x');                      // the rejection's box
    typeForm("1", "0", "8", "1000");  // Enter in the list keeps the frequency chosen
    mc.key('m');
    withdrawalPlanner().run();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(countScreensWith("The term is shorter than one period."), 1);
    EXPECT_EQ(countScreensWith("Duration of withdrawals and/or amount"), 0);
    EXPECT_EQ(states().withdrawalPlanner.last.periods.frequency, finance::FREQ_ANNUAL);
    EXPECT_EQ(states().withdrawalPlanner.last.periods.n, 1);
}

TEST_F(WithdrawFlow, EntrySetsMonthlyAndTodayAndKeepsTheOtherValues) {
    setPlan(3, 5, 7.25, 400, FREQ_WEEKLY);
    setDate(states().withdrawals.date, 1989, 1, 15);
    setGraded(3, 5, 7.25, 4, 400, FREQ_WEEKLY);
    setPlanner(3, 5, 7.25, 4000, FREQ_WEEKLY);
    mc.key(tui::KC_ESC).key(tui::KC_ESC).key(tui::KC_ESC);
    withdrawals().run();
    gradedWithdrawals().run();
    withdrawalPlanner().run();
    EXPECT_EQ(mc.keysLeft(), 0u);
    finance::PlanDate today;
    finance::todayDate(today);
    const double* values[] = {states().withdrawals.values.data(),
                              states().gradedWithdrawals.values.data(),
                              states().withdrawalPlanner.values.data()};
    const int frequencySlot[] = {calc::kWithdrawalSlots.frequency,
                                 calc::kGradedWithdrawalSlots.frequency,
                                 calc::kWithdrawalSlots.frequency};
    const finance::PlanDate* dates[] = {&states().withdrawals.date,
                                        &states().gradedWithdrawals.date,
                                        &states().withdrawalPlanner.date};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(values[c][frequencySlot[c]], FREQ_MONTHLY) << c;
        EXPECT_EQ(values[c][1], 5) << c;  // ESC in the first field: only it is cleared
        EXPECT_EQ(values[c][2], 7.25) << c;
        EXPECT_EQ(dates[c]->year, today.year) << c;
        EXPECT_EQ(dates[c]->dayOfYear, today.dayOfYear) << c;
    }
}

TEST_F(WithdrawFlow, ChangeInputValuesRecomputesWhileTyping) {
    typeForm("20", "0", "8", "500");
    mc.key('i');
    // To the withdrawal field, a new amount: the present value follows at once.
    mc.ext(tui::KC_RIGHT).ext(tui::KC_RIGHT).ext(tui::KC_RIGHT).text("1000").key('\r');
    mc.key(tui::KC_ESC);  // in the frequency list that opens next: the form ends
    mc.key('m');
    withdrawals().run();
    EXPECT_EQ(mc.keysLeft(), 0u);

    const int editing = firstScreenWith("Use cursor keys to select a value to change");
    ASSERT_GE(editing, 0);
    // The results stand again while editing (the compute step ran before the editor).
    EXPECT_EQ(screenRow(shown.screens[static_cast<size_t>(editing)], 5).substr(3, 31),
              "Present Value is :   $59,777.15");
    const std::string& list = screenWith("[SELECT]", static_cast<size_t>(editing));
    EXPECT_EQ(screenRow(list, 5).substr(3, 32), "Present Value is :   $119,554.29");
    EXPECT_EQ(screenRow(list, 6).substr(3, 32), "Total withdrawals:   $240,000.00");
    EXPECT_EQ(states().withdrawals.last[calc::FIG_PRESENT_VALUE], 119554.29);
    EXPECT_EQ(screenRow(shown.screens.back(), 24).substr(0, 9), " F1:Help ");
}

TEST_F(WithdrawFlow, ARejectionAfterTheEditorFillsTheFormAgain) {
    typeGradedForm("2", "0", "8", "3", "100");
    mc.key('i');
    mc.text("0").key('\r');                     // years 0: months 0 too, rejected after the key
    mc.key('x');                                // its box
    mc.key(tui::KC_ESC);                        // leave the editor: rejected after that key ...
    mc.key('x');                                // ... its box
    mc.key('x');                                // and the compute step after the editor: its box
    typeGradedForm("1", "0", "6", "2", "100");  // the form again, from its first field
    mc.key('m');
    gradedWithdrawals().run();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(countScreensWith("Duration of withdrawals and/or amount"), 3);
    EXPECT_EQ(states().gradedWithdrawals.last.periods.n, 12);
}

TEST_F(WithdrawFlow, APrintJobThatDoesNotStartShowsTheMenuAgain) {
    config::selectPrinter(config::PRINTER_NONE);
    typeForm("6", "0", "7.5", "20000");
    mc.key('p').key('x');  // no printer: its box
    mc.key('t').key('x');  // the same for yearly totals
    mc.key(tui::KC_ESC);
    withdrawalPlanner().run();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(countScreensWith("No printer selected"), 2);
}

TEST_F(WithdrawFlow, DatedFormAsksForTheFirstWithdrawalDate) {
    setFormat(1);
    typeForm("20", "0", "8", "500");
    mc.text("1-15-89").key('\r');
    mc.key('i').key(tui::KC_ESC);  // "Change Input Values" writes the date labels again
    mc.key('m');
    withdrawals().run();
    EXPECT_EQ(mc.keysLeft(), 0u);
    const finance::PlanDate& d = states().withdrawals.date;
    EXPECT_EQ(d.year, 1989);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 15);
    const std::string& menu = screenWith("[ Present Value Installments Menu ]");
    EXPECT_EQ(screenRow(menu, 5).substr(44, 31), "1st Withdrawal Date:  1-15-1989");
    EXPECT_EQ(screenRow(menu, 6).substr(64, 10), "(mm-dd-yy)");
    EXPECT_EQ(screenRow(menu, 5).substr(3, 31), "Present Value is :   $59,777.15");
    const std::string& editing = screenWith("Use cursor keys to select a value to change");
    EXPECT_EQ(screenRow(editing, 5).substr(3, 31), "Present Value is :   $59,777.15");
    EXPECT_EQ(row(5, 44, 21), "1st Withdrawal Date: ");
}

}  // namespace
