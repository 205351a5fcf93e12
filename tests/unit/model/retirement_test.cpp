// A retirement plan analysed from its record alone: the worked plan of the printed summary
// (40 on 1 March 1992, retiring at 65 on 2,000 a month at 4 % inflation; an IRA of 10,000 at
// 8 %, a lump sum of 5,000, 100 a month at 6 %), the plans that have no page 2, and the
// plan moved to another day.
#include "model/retirement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/plan_dates.h"

namespace {

using testdates::planDate;

double cents(double x) {
    return std::round(x * 100.0) / 100.0;
}

model::PlanRecord workedPlan() {
    model::PlanRecord p;
    p.today = planDate(1992, 3, 1);
    p.retirementDate = planDate(2017, 3, 1);
    p.currentAge = 40;
    p.retirementAge = 65;
    p.monthlyIncome = 2000;
    p.inflationRate = 4;
    p.method = model::InflationFormula;
    p.duration = 3;  // 20 years
    p.funds = {{10000, 8, 3}};
    p.lumpSums = {5000};
    p.deposits = {{100, 6, 3}};
    return p;
}

TEST(PlanAnalysis, WorkedPlanWithTheSuggestedRates) {
    const model::PlanAnalysis a = model::analysePlan(workedPlan());
    ASSERT_EQ(a.outcome, model::PLAN_ANALYSED);
    EXPECT_EQ(a.totals.monthsToRetirement, 300);
    // The options not chosen yet: the mean of the fund's 8 % and the deposit's 6 %.
    EXPECT_EQ(a.depositRate, 7);
    EXPECT_EQ(a.retirementRate, 7);
    // The printed summary's figures of the worked plan.
    const struct {
        const char* what;
        double value, printed;
    } figures[] = {{"income at retirement", a.incomeAtRetirement, 5331.67},
                   {"fund at retirement", a.funds.values.at(0), 73401.76},
                   {"deposits at retirement", a.deposits.values.at(0), 69645.89},
                   {"provided", a.totals.provided(), 148047.65},
                   {"total needed", a.totalNeeded, 936099.76},
                   {"additional", a.solutions.additionalNeeded, 788052.11},
                   {"lump sum", a.solutions.lumpSum, 137640.97},
                   {"level deposits", a.solutions.levelDeposits, 967.18},
                   {"graded deposits", a.solutions.gradedDeposits, 667.23}};
    for (const auto& f : figures) EXPECT_DOUBLE_EQ(cents(f.value), f.printed) << f.what;
}

TEST(PlanAnalysis, ChosenOptionsAndListsEndingAtAZeroAmount) {
    model::PlanRecord p = workedPlan();
    p.optionsChosen = true;
    p.depositRate = 7;
    p.retirementRate = 7;
    p.method = model::DepleteCapital;
    p.funds.push_back({0, 12, 0});  // ends the list: the fund behind it counts for nothing
    p.funds.push_back({50000, 12, 0});
    p.lumpSums.push_back(0);
    p.lumpSums.push_back(7000);
    const model::PlanAnalysis a = model::analysePlan(p);
    ASSERT_EQ(a.outcome, model::PLAN_ANALYSED);
    EXPECT_EQ(a.funds.values.size(), 1u);
    EXPECT_DOUBLE_EQ(cents(a.totals.provided()), 148047.65);
    EXPECT_DOUBLE_EQ(cents(a.totalNeeded), 687692.50);
    EXPECT_DOUBLE_EQ(cents(a.solutions.levelDeposits), 662.31);
}

TEST(PlanAnalysis, PlansWithoutAPageTwo) {
    model::PlanRecord p = workedPlan();
    p.retirementDate = planDate(1991, 3, 1);
    EXPECT_EQ(model::analysePlan(p).outcome, model::PLAN_RETIRES_BEFORE_TODAY);

    // Preserving capital divides by the retirement rate: 0 gives no capital, but the lists
    // are still valued.
    p = workedPlan();
    p.optionsChosen = true;
    p.method = model::PreserveCapital;
    p.retirementRate = 0;
    const model::PlanAnalysis a = model::analysePlan(p);
    EXPECT_EQ(a.outcome, model::PLAN_RATE_UNUSABLE);
    EXPECT_DOUBLE_EQ(cents(a.totals.provided()), 148047.65);

    // Earlier in today's year is no rejection: no months left, the lump sum is the shortfall.
    p = workedPlan();
    p.retirementDate = planDate(1992, 1, 1);
    const model::PlanAnalysis early = model::analysePlan(p);
    ASSERT_EQ(early.outcome, model::PLAN_ANALYSED);
    EXPECT_EQ(early.totals.monthsToRetirement, -2);
    EXPECT_EQ(early.solutions.lumpSum, early.solutions.additionalNeeded);
    EXPECT_EQ(early.solutions.levelDeposits, 0);
}

TEST(PlanAnalysis, PlanOnAnotherDayKeepsTheAges) {
    // 18 years and 4 months later: the retirement year moves with today's year.
    const model::PlanRecord moved = model::planOnDate(workedPlan(), planDate(2010, 7, 15));
    EXPECT_EQ(moved.today.year, 2010);
    EXPECT_EQ(moved.today.month, 7);
    EXPECT_EQ(moved.retirementDate.year, 2035);
    EXPECT_EQ(moved.retirementDate.month, 3);
    EXPECT_EQ(moved.retirementAge, 65);
    // The same day: nothing moves.
    const model::PlanRecord same = model::planOnDate(workedPlan(), planDate(1992, 3, 1));
    EXPECT_EQ(same.retirementDate.year, 2017);
}

}  // namespace
