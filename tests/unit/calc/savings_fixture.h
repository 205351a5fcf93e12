// Savings calculator tests: the calculator fixture with the four savings records (savings
// planner, graded savings, regular deposits, single sum) back at their start values, and
// helpers that set their inputs.
#pragma once

#include <string>

#include "calc/calc_fixture.h"
#include "calc/calculators.h"
#include "finance/dates.h"
#include "finance/frequency.h"

namespace calctest {

// Fixture for the savings tests: every test starts and ends with all calculators reset, and the
// screen is cleared to the output background so that row reads see only what the test itself drew.
class SavingsTest : public CalcTest {
  protected:
    void SetUp() override {
        CalcTest::SetUp();
        // The reset follows the base SetUp, so the base fixture cannot leave earlier calculator
        // values behind.
        resetAll();
        tui::ClearScreen(config::color(config::CLR_OUTPUT_BACKGROUND));
    }
    void TearDown() override {
        // The reset runs before the base TearDown, so no inputs or results carry over into the
        // next test.
        resetAll();
        CalcTest::TearDown();
    }
    static void resetAll() { resetCalculators(); }

  public:
    static finance::PlanDate date(int year, int month, int day) {
        finance::PlanDate d{};
        // The fields are narrowed to int16_t, then the struct goes through
        // finance::dateFromDayMonth before it is returned.
        d.year = static_cast<int16_t>(year);
        d.month = static_cast<int16_t>(month);
        d.day = static_cast<int16_t>(day);
        finance::dateFromDayMonth(d);
        return d;
    }

    // The inputs of each calculator; the compounding is the shared selection.
    static void setSavings(double years, double months, double rate, double goal, int frequency,
                           finance::PlanDate start = date(1989, 3, 15)) {
        calc::CalculatorState& in = states().savings;
        // The slot order is years, months, rate, goal, then two zeroed slots; graded savings puts
        // inflation before the goal and so has seven slots.
        in.values = {years, months, rate, goal, 0, 0};
        in.date = start;
        // Compounding lives in one shared selection, so whichever setter ran last decides the
        // frequency for every calculator.
        calc::frequencyChoice().compounding = frequency;
    }
    static void setGraded(double years, double months, double rate, double inflation, double goal,
                          int frequency, finance::PlanDate start = date(1989, 3, 15)) {
        calc::CalculatorState& in = states().gradedSavings;
        in.values = {years, months, rate, inflation, goal, 0, 0};
        in.date = start;
        calc::frequencyChoice().compounding = frequency;
    }
    static void setRegular(double years, double months, double rate, double deposit, int frequency,
                           finance::PlanDate start = date(1989, 3, 15)) {
        calc::CalculatorState& in = states().regularDeposits;
        in.values = {years, months, rate, deposit, 0, 0};
        in.date = start;
        calc::frequencyChoice().compounding = frequency;
    }
    static void setSingleSum(SingleSumMode mode, double years, double months, double rate,
                             double amount, int frequency,
                             finance::PlanDate start = date(1989, 3, 15)) {
        // The mode is shared state read by the single-sum compute step, so it must be set before
        // compute() or run().
        singleSumMode = mode;
        calc::CalculatorState& s = states().singleSum;
        s.values = {years, months, rate, amount, 0, 0};
        s.date = start;
        calc::frequencyChoice().compounding = frequency;
    }

    static void runPresentValue() {
        singleSumMode = SINGLE_SUM_PRESENT_VALUE;
        // Runs the whole interactive flow, so the keys it needs must be queued on mc first.
        singleSum().run();
    }
    static void runFutureValue() {
        singleSumMode = SINGLE_SUM_FUTURE_VALUE;
        singleSum().run();
    }

  protected:
    // The result row (row 6) as words.
    static std::vector<std::string> resultWords() { return words(row(6, 1, 77)); }
};

}  // namespace calctest
