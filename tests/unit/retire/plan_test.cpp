// The plan model through its computations: the timeline rule, the list values and the
// page-2 figures of a worked plan (today March 1992, age 40, retirement at 65).
#include "retire/plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "retire/funds_path.h"
#include "support/plan_dates.h"

namespace {

using retire::FundEntry;
using retire::LumpSumEntry;
using retire::PlannerState;
using retire::RetirementPlan;

finance::PlanDate date(int year, int month, int day) {
    return testdates::planDate(year, month, day);
}

double cents(double x) {
    return std::round(x * 100.0) / 100.0;
}

class PlanTest : public ::testing::Test {
  protected:
    PlannerState s;
    RetirementPlan& p = s.plan;

    void TearDown() override { retire::releaseLists(p); }

    void addFund(double amount, double rate, int frequency, const char* source = "") {
        FundEntry* e = retire::appendFund(p.currentFunds);
        ASSERT_NE(e, nullptr);
        e->amount = amount;
        e->rate = rate;
        e->frequency = static_cast<int16_t>(frequency);
        std::strncpy(e->source, source, retire::kSourceLength);
    }
    void addDeposit(double amount, double rate, int frequency) {
        FundEntry* e = retire::appendFund(p.regularDeposits);
        ASSERT_NE(e, nullptr);
        e->amount = amount;
        e->rate = rate;
        e->frequency = static_cast<int16_t>(frequency);
    }
    void addLumpSum(double amount) {
        LumpSumEntry* e = retire::appendLumpSum(p.lumpSums);
        ASSERT_NE(e, nullptr);
        e->amount = amount;
    }
    // First entry into the planner on 1 March 1992 with age 40, then the first pass.
    void enterWorkedPlan() {
        ASSERT_EQ(retire::ensureListEntries(p), 0);
        retire::enterPlannerDefaults(p, date(1992, 3, 1));
        ASSERT_TRUE(retire::timelinePass(s));  // the first pass remembers age 0
        p.currentAge() = 40;
        p.monthlyIncome() = 2000;
        p.inflationRate() = 4;
    }
    // The worked plan's lists: a fund, a deposit and a lump sum.
    void fillWorkedLists() {
        FundEntry* f = p.firstFund();
        f->amount = 10000;
        f->rate = 8;
        f->frequency = 3;
        FundEntry* d = p.firstDeposit();
        d->amount = 100;
        d->rate = 6;
        d->frequency = 3;
        p.firstLumpSum()->amount = 5000;
    }
};

TEST_F(PlanTest, FirstEntrySetsDefaultsAndRetirementYearFromAgeZero) {
    ASSERT_EQ(retire::ensureListEntries(p), 0);
    retire::enterPlannerDefaults(p, date(1992, 3, 15));
    EXPECT_EQ(p.retirementAge(), 65);
    EXPECT_EQ(p.depositRate(), 8);
    EXPECT_EQ(p.retirementRate(), 8);
    EXPECT_EQ(p.today.year, 1992);
    EXPECT_EQ(p.retirementDate.year, 1992 + 65);  // current age still 0
    EXPECT_EQ(p.retirementDate.month, 3);
    EXPECT_EQ(p.retirementDate.day, 15);
    EXPECT_EQ(tui::ListLength(p.currentFunds), 1);
    EXPECT_EQ(tui::ListLength(p.lumpSums), 1);
    EXPECT_EQ(tui::ListLength(p.regularDeposits), 1);

    // A second entry keeps the dates and rates the user set.
    p.depositRate() = 6;
    p.today = date(1993, 1, 2);
    retire::enterPlannerDefaults(p, date(2001, 1, 1));
    EXPECT_EQ(p.today.year, 1993);
    EXPECT_EQ(p.depositRate(), 6);
    EXPECT_EQ(tui::ListLength(p.currentFunds), 1) << "lists keep their entries";
}

TEST_F(PlanTest, TimelineRuleFollowsWhatTheUserChanged) {
    enterWorkedPlan();
    // The age typed after the first pass moves the retirement year.
    ASSERT_TRUE(retire::timelinePass(s));
    EXPECT_EQ(p.retirementDate.year, 2017);
    EXPECT_EQ(s.totals.monthsToRetirement, 300);

    p.retirementDate.year = 2020;  // the retirement date edited
    ASSERT_TRUE(retire::timelinePass(s));
    EXPECT_EQ(p.retirementAge(), 68);
    EXPECT_EQ(s.totals.monthsToRetirement, 336);

    p.currentAge() = 41;
    ASSERT_TRUE(retire::timelinePass(s));
    EXPECT_EQ(p.retirementDate.year, 2019);
    EXPECT_EQ(p.retirementAge(), 68);

    p.retirementAge() = 60;
    ASSERT_TRUE(retire::timelinePass(s));
    EXPECT_EQ(p.retirementDate.year, 2011);

    p.today.year = 1995;  // today's date edited: the ages stay, the year moves
    ASSERT_TRUE(retire::timelinePass(s));
    EXPECT_EQ(p.retirementDate.year, 2014);
    EXPECT_EQ(p.retirementAge(), 60);
}

TEST_F(PlanTest, RetirementBeforeTodayIsRejectedAndLeavesTheFiguresAlone) {
    enterWorkedPlan();
    ASSERT_TRUE(retire::timelinePass(s));
    const double income = p.incomeAtRetirement();
    p.retirementDate.year = 1990;
    EXPECT_FALSE(retire::timelinePass(s));
    EXPECT_EQ(s.totals.monthsToRetirement, 300);
    EXPECT_EQ(p.incomeAtRetirement(), income);
    // The memory took the rejected year: correcting the age brings the year back in line.
    p.currentAge() = 30;
    EXPECT_TRUE(retire::timelinePass(s));
    EXPECT_EQ(p.retirementDate.year, 1992 + 38 - 30);

    // Earlier in today's year is not rejected: the months come out negative.
    p.retirementDate = date(1992, 1, 1);
    EXPECT_TRUE(retire::timelinePass(s));
    EXPECT_EQ(s.totals.monthsToRetirement, -2);
}

TEST_F(PlanTest, WorkedPlanListValues) {
    enterWorkedPlan();
    fillWorkedLists();
    ASSERT_TRUE(retire::timelinePass(s));
    EXPECT_DOUBLE_EQ(cents(p.incomeAtRetirement()), 5331.67);
    EXPECT_DOUBLE_EQ(cents(p.firstFund()->retirementValue), 73401.76);
    EXPECT_DOUBLE_EQ(cents(p.firstDeposit()->retirementValue), 69645.89);
    EXPECT_DOUBLE_EQ(cents(s.totals.provided()), 148047.65);
    EXPECT_EQ(s.totals.averageFundRate, 8);
    EXPECT_EQ(s.totals.averageDepositRate, 6);
    retire::initialPage2Rates(p, s.totals);
    EXPECT_EQ(p.depositRate(), 7);
    EXPECT_EQ(p.retirementRate(), 7);
}

TEST_F(PlanTest, ListsEndAtTheirFirstZeroAmount) {
    enterWorkedPlan();
    fillWorkedLists();
    addFund(0, 12, 0);  // ends the list: the fund behind it counts for nothing
    addFund(50000, 12, 0);
    addDeposit(0, 0, 0);
    addDeposit(500, 9, 3);
    addLumpSum(0);
    addLumpSum(7000);
    ASSERT_TRUE(retire::timelinePass(s));
    EXPECT_DOUBLE_EQ(cents(s.totals.provided()), 148047.65);
    EXPECT_EQ(s.totals.averageFundRate, 8);
    EXPECT_EQ(s.totals.averageDepositRate, 6);
}

// The summary's rows of each list: every entry in list order with its name, figures and
// value at retirement (a lump sum at face value); the list's end at a zero amount is the
// valuation's business, not the rows'.
TEST_F(PlanTest, ListRowsOfEachList) {
    enterWorkedPlan();
    fillWorkedLists();
    std::snprintf(p.firstFund()->source, retire::kSourceSize, "%s", "Twelve chars");
    addFund(0, 12, 1, "Closed");
    addFund(50000, 12, 2);
    addLumpSum(7000);
    ASSERT_TRUE(retire::timelinePass(s));

    const auto funds = retire::listRows(p.firstFund(), retire::LIST_CURRENT_FUNDS);
    ASSERT_EQ(funds.size(), 3u);
    EXPECT_EQ(funds[0].list, retire::LIST_CURRENT_FUNDS);
    EXPECT_EQ(funds[0].source, "Twelve chars");
    EXPECT_EQ(funds[0].amount, 10000);
    EXPECT_EQ(funds[0].rate, 8);
    EXPECT_EQ(funds[0].frequency, 3);
    EXPECT_DOUBLE_EQ(cents(funds[0].retirementValue), 73401.76);
    EXPECT_EQ(funds[1].source, "Closed");
    EXPECT_EQ(funds[1].frequency, 1);
    EXPECT_EQ(funds[2].source, "");
    EXPECT_EQ(funds[2].amount, 50000);
    EXPECT_EQ(funds[2].retirementValue, 0);  // behind the list's end: never valued

    const auto deposits = retire::listRows(p.firstDeposit(), retire::LIST_REGULAR_DEPOSITS);
    ASSERT_EQ(deposits.size(), 1u);
    EXPECT_EQ(deposits[0].list, retire::LIST_REGULAR_DEPOSITS);
    EXPECT_DOUBLE_EQ(cents(deposits[0].retirementValue), 69645.89);

    const auto lumps = retire::listRows(p.firstLumpSum());
    ASSERT_EQ(lumps.size(), 2u);
    for (size_t i = 0; i < lumps.size(); ++i) {
        EXPECT_EQ(lumps[i].list, retire::LIST_LUMP_SUMS);
        EXPECT_EQ(lumps[i].rate, 0);
        EXPECT_EQ(lumps[i].retirementValue, lumps[i].amount);
    }
    EXPECT_EQ(lumps.back().amount, 7000);

    EXPECT_TRUE(retire::listRows(static_cast<const FundEntry*>(nullptr), retire::LIST_CURRENT_FUNDS)
                    .empty());
    EXPECT_TRUE(retire::listRows(static_cast<const LumpSumEntry*>(nullptr)).empty());
}

TEST_F(PlanTest, ZeroRatesAndEmptyLists) {
    enterWorkedPlan();
    ASSERT_TRUE(retire::timelinePass(s));
    EXPECT_EQ(s.totals.provided(), 0);
    EXPECT_EQ(s.totals.averageFundRate, 0);
    EXPECT_EQ(s.totals.averageDepositRate, 0);
    retire::initialPage2Rates(p, s.totals);
    EXPECT_EQ(p.depositRate(), 8);
    EXPECT_EQ(p.retirementRate(), 8);

    FundEntry* f = p.firstFund();
    f->amount = 1234.56;  // rate 0 keeps its amount
    FundEntry* d = p.firstDeposit();
    d->amount = 100;  // rate 0: amount × n, quarterly over 25 years
    d->frequency = 2;
    ASSERT_TRUE(retire::timelinePass(s));
    EXPECT_DOUBLE_EQ(f->retirementValue, 1234.56);
    EXPECT_DOUBLE_EQ(d->retirementValue, 100 * 100);
}

TEST_F(PlanTest, FundsCompoundOverFractionalYears) {
    enterWorkedPlan();
    ASSERT_TRUE(retire::timelinePass(s));
    p.retirementDate.month = 10;  // 25 years 7 months
    p.firstFund()->amount = 1000;
    p.firstFund()->rate = 8;
    p.firstFund()->frequency = 2;  // quarterly: 102.33 periods
    ASSERT_TRUE(retire::timelinePass(s));
    EXPECT_EQ(s.totals.monthsToRetirement, 307);
    EXPECT_DOUBLE_EQ(p.firstFund()->retirementValue, 1000 * std::pow(1.02, 307.0 / 12.0 * 4));
}

// The three methods on the worked plan with rates 7.00 and "20 Years  ".
struct MethodCase {
    retire::RetirementMethod method;
    double totalNeeded, additional, lumpSum, level, graded;
};

std::ostream& operator<<(std::ostream& out, const MethodCase& c) {
    return out << retire::kMethodNames[c.method];
}

class PlanMethodTest : public PlanTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(PlanMethodTest, CapitalNeededShortfallAndSolutions) {
    const MethodCase& c = GetParam();
    enterWorkedPlan();
    fillWorkedLists();
    ASSERT_TRUE(retire::timelinePass(s));
    retire::initialPage2Rates(p, s.totals);
    p.method = c.method;
    p.duration = 3;
    EXPECT_EQ(retire::durationYears(p), 20);
    ASSERT_EQ(retire::capitalNeeded(p), 0);
    retire::shortfallAndSolutions(p, s.totals);
    EXPECT_DOUBLE_EQ(cents(p.totalNeeded()), c.totalNeeded);
    EXPECT_DOUBLE_EQ(cents(p.additionalNeeded()), c.additional);
    EXPECT_DOUBLE_EQ(cents(p.lumpSumSolution()), c.lumpSum);
    EXPECT_DOUBLE_EQ(cents(p.levelDepositSolution()), c.level);
    EXPECT_DOUBLE_EQ(cents(p.gradedDepositSolution()), c.graded);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedPlan, PlanMethodTest,
    ::testing::Values(
        MethodCase{retire::PreserveCapital, 914001.03, 765953.38, 133781.21, 940.05, 648.52},
        MethodCase{retire::DepleteCapital, 687692.50, 539644.85, 94254.22, 662.31, 456.91},
        MethodCase{retire::InflationFormula, 936099.76, 788052.11, 137640.97, 967.18, 667.23}),
    [](const auto& info) { return std::to_string(static_cast<int>(info.param.method)); });

// The funds year by year: they grow to what the plans provide on the retirement date; a plan
// that provides exactly what it needs pays its income to the end of the duration and ends
// with nothing (or, preserving its capital, keeps it); one that provides too little runs out.
TEST_P(PlanMethodTest, FundsYearByYearReachTheRetirementFiguresAndDrawDown) {
    const MethodCase& c = GetParam();
    enterWorkedPlan();
    fillWorkedLists();
    ASSERT_TRUE(retire::timelinePass(s));
    retire::initialPage2Rates(p, s.totals);
    p.method = c.method;
    p.duration = 3;  // 20 years
    ASSERT_EQ(retire::capitalNeeded(p), 0);
    // A lump sum that makes up the shortfall exactly.
    p.firstLumpSum()->amount += p.totalNeeded() - s.totals.provided();
    ASSERT_TRUE(retire::timelinePass(s));
    ASSERT_NEAR(s.totals.provided(), p.totalNeeded(), 1e-6);

    const std::vector<retire::FundsYear> path = retire::fundsByYear(p, s.totals);
    ASSERT_EQ(path.size(), 25u + 1u + 20u);  // today .. 24, the retirement date, 20 years
    EXPECT_EQ(path[0].years, 0);
    EXPECT_DOUBLE_EQ(path[0].funds, 10000);  // the fund; no deposit made yet
    for (size_t y = 1; y < 25; ++y) EXPECT_GT(path[y].funds, path[y - 1].funds) << y;
    EXPECT_EQ(path[25].years, 25);
    EXPECT_DOUBLE_EQ(path[25].funds, s.totals.provided());
    EXPECT_EQ(path.back().years, 45);
    if (c.method == retire::PreserveCapital)
        EXPECT_NEAR(path.back().funds, p.totalNeeded(), 0.01);
    else
        EXPECT_NEAR(path.back().funds, 0, 0.01);

    p.firstLumpSum()->amount = 5000;  // the worked plan's own: far too little
    ASSERT_TRUE(retire::timelinePass(s));
    const std::vector<retire::FundsYear> shortPath = retire::fundsByYear(p, s.totals);
    EXPECT_LT(shortPath.size(), path.size());
    EXPECT_LT(shortPath.back().funds, 0);
    EXPECT_GT(shortPath[shortPath.size() - 2].funds, 0);
}

// Page 2 on the planner's record and the analysis of the same plan as a plain record (what
// the catalog's evaluate takes) come to the same figures, for each method.
TEST_P(PlanMethodTest, PageTwoIsThePlanAnalysis) {
    enterWorkedPlan();
    fillWorkedLists();
    ASSERT_TRUE(retire::timelinePass(s));
    retire::initialPage2Rates(p, s.totals);
    p.method = GetParam().method;
    p.duration = 3;
    p.optionsChosen = 1;
    ASSERT_EQ(retire::computePageTwo(p, s.totals), 0);
    const model::PlanAnalysis a = model::analysePlan(retire::planRecord(p));
    ASSERT_EQ(a.outcome, model::PLAN_ANALYSED);
    EXPECT_EQ(p.incomeAtRetirement(), a.incomeAtRetirement);
    EXPECT_EQ(s.totals.provided(), a.totals.provided());
    EXPECT_EQ(p.totalNeeded(), a.totalNeeded);
    EXPECT_EQ(p.additionalNeeded(), a.solutions.additionalNeeded);
    EXPECT_EQ(p.lumpSumSolution(), a.solutions.lumpSum);
    EXPECT_EQ(p.levelDepositSolution(), a.solutions.levelDeposits);
    EXPECT_EQ(p.gradedDepositSolution(), a.solutions.gradedDeposits);
    EXPECT_DOUBLE_EQ(cents(p.totalNeeded()), GetParam().totalNeeded);

    // A zero retirement rate that preserves capital leaves page 2 as it was.
    p.method = retire::PreserveCapital;
    p.retirementRate() = 0;
    EXPECT_EQ(retire::computePageTwo(p, s.totals), -1);
    EXPECT_EQ(p.additionalNeeded(), a.solutions.additionalNeeded);
}

TEST_F(PlanTest, DurationYears) {
    p.retirementAge() = 65;
    EXPECT_EQ(retire::durationYears(p), 35);
    p.retirementAge() = 70;
    EXPECT_EQ(retire::durationYears(p), 30);
    p.retirementAge() = 105;  // past 100: no years, never a negative count
    EXPECT_EQ(retire::durationYears(p), 0);
    for (int d = 1; d < retire::kDurationCount; ++d) {
        p.duration = static_cast<int16_t>(d);
        EXPECT_EQ(retire::durationYears(p), 5 + 5 * d);
    }
}

TEST_F(PlanTest, DepletingToAge100PaysFor420Months) {
    p.retirementAge() = 65;
    p.incomeAtRetirement() = 1000;
    p.retirementRate() = 0;  // undiscounted: n × payment
    p.method = retire::DepleteCapital;
    p.duration = 0;
    ASSERT_EQ(retire::capitalNeeded(p), 0);
    EXPECT_EQ(p.totalNeeded(), 420000);
}

TEST_F(PlanTest, PreservingCapitalNeedsARetirementRate) {
    p.incomeAtRetirement() = 1000;
    p.totalNeeded() = 1;
    p.method = retire::PreserveCapital;
    p.retirementRate() = 0;
    EXPECT_FALSE(retire::retirementRateUsable(p));
    EXPECT_EQ(retire::capitalNeeded(p), -1);
    EXPECT_EQ(p.totalNeeded(), 1);
    p.method = retire::DepleteCapital;
    EXPECT_TRUE(retire::retirementRateUsable(p));
    EXPECT_STREQ(retire::durationText(p), "To age 100");
    p.method = retire::PreserveCapital;
    EXPECT_STREQ(retire::durationText(p), "Perpetual ");
}

TEST_F(PlanTest, SurplusGivesNoSolutions) {
    p.totalNeeded() = 1000;
    retire::PlanTotals t;
    t.fundsTotal = 1500;
    t.monthsToRetirement = 120;
    retire::shortfallAndSolutions(p, t);
    EXPECT_EQ(p.additionalNeeded(), -500);
    EXPECT_EQ(p.lumpSumSolution(), 0);
    EXPECT_EQ(p.levelDepositSolution(), 0);
    EXPECT_EQ(p.gradedDepositSolution(), 0);
}

TEST_F(PlanTest, NoMonthsLeftGivesTheShortfallAsLumpSum) {
    for (int months : {0, -5}) {
        p.totalNeeded() = 1000;
        p.depositRate() = 7;
        p.inflationRate() = 4;
        retire::PlanTotals t;
        t.lumpSumsTotal = 200;
        t.monthsToRetirement = static_cast<int16_t>(months);
        retire::shortfallAndSolutions(p, t);
        EXPECT_EQ(p.additionalNeeded(), 800) << months;
        EXPECT_EQ(p.lumpSumSolution(), 800) << months;
        EXPECT_EQ(p.levelDepositSolution(), 0) << months;
        EXPECT_EQ(p.gradedDepositSolution(), 0) << months;
    }
}

TEST_F(PlanTest, ListsWithoutMemoryStayEmpty) {
    tui::SetListAllocationFails(true);
    EXPECT_EQ(retire::ensureListEntries(p), -1);
    tui::SetListAllocationFails(false);
    EXPECT_EQ(p.currentFunds, nullptr);
    EXPECT_EQ(retire::ensureListEntries(p), 0);
    EXPECT_NE(p.lumpSums, nullptr);
}

}  // namespace
