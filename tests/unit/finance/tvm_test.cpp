// The time-value solver: each case is a consistent set of the five quantities; every one
// of them is dropped in turn, solved from the other four and compared with the set, and
// the solution put back into the equation must balance it.
#include "finance/tvm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace finance;

namespace {

struct TvmCase {
    std::string name;
    TvmValues values;
    int perYear;
    bool due;
};

// Consistent sets worked out from the closed forms.
const std::vector<TvmCase>& consistentCases() {
    static const std::vector<TvmCase> cases = {
        // 30 years, 6.5 % monthly on 200,000: the payment 1,264.136...
        {"mortgage", {360, 6.5, 200000, -1264.1360469859305, 0}, 12, false},
        // 12,500 at 10.5 % over 4 years: 320.0422...
        {"car loan", {48, 10.5, 12500, -320.04224689879936, 0}, 12, false},
        // 100 a month for 10 years at 6 %, nothing today: 16,387.93 at the end.
        {"savings", {120, 6, 0, -100, 16387.9346806458}, 12, false},
        // The same deposits at the start of each month: one month's interest more.
        {"savings due", {120, 6, 0, -100, 16469.87435404903}, 12, true},
        // A lease of 1,000 repaid at the start of each month, 12 % a year.
        {"lease due", {12, 12, 1000, -87.96909770132834, 0}, 12, true},
        // A balloon: 50,000 borrowed, 400 a month for 5 years, the rest paid at the end.
        {"balloon", {60, 7.2, 50000, -400, -42803.52646631414}, 12, false},
        // No interest: twelve payments of 100 repay 1,200.
        {"rate zero", {12, 0, 1200, -100, 0}, 12, false},
        // Quarterly, fractional count: 10.5 quarters at 8 %.
        {"fractional n", {10.5, 8, 5000, -532.6681473125083, 0}, 4, false},
    };
    return cases;
}

double valueOf(const TvmValues& v, TvmQuantity q) {
    const double all[] = {v.n, v.yearlyPercent, v.pv, v.pmt, v.fv};
    return all[q];
}

TEST(TvmSolver, EachUnknownOfAConsistentSetIsFoundAgain) {
    for (const TvmCase& c : consistentCases()) {
        for (int q = TVM_N; q <= TVM_FV; ++q) {
            const auto unknown = static_cast<TvmQuantity>(q);
            SCOPED_TRACE(c.name + " solving quantity " + std::to_string(q));
            TvmProblem p{c.values, unknown, c.perYear, c.due};
            double* slots[] = {&p.values.n, &p.values.yearlyPercent, &p.values.pv, &p.values.pmt,
                               &p.values.fv};
            *slots[q] = 12345.678;  // the unknown's slot is never read
            const TvmSolution s = solveTvm(p);
            ASSERT_EQ(s.outcome, TVM_SOLVED);
            const double expected = valueOf(c.values, unknown);
            const double tolerance = unknown == TVM_RATE ? kTvmRateTolerance * c.perYear * 100
                                                         : 1e-6 * (1 + std::fabs(expected));
            EXPECT_NEAR(valueOf(s.values, unknown), expected, tolerance);
            const double r = s.values.yearlyPercent / 100 / c.perYear;
            const double scale = std::fabs(c.values.pv) + std::fabs(c.values.fv) +
                                 std::fabs(c.values.pmt) * c.values.n;
            EXPECT_NEAR(tvmBalance(s.values.n, r, s.values.pv, s.values.pmt, s.values.fv, c.due), 0,
                        1e-9 * scale);
        }
    }
}

TEST(TvmSolver, RateIsSolvedToItsTolerance) {
    // 5 % a year monthly exactly: the solved periodic rate is within 1e-10 of 0.05 / 12.
    const double pmt = -(10000 * (0.05 / 12)) / (1 - std::pow(1 + 0.05 / 12, -60));
    const TvmSolution s = solveTvm({{60, 0, 10000, pmt, 0}, TVM_RATE, 12, false});
    ASSERT_EQ(s.outcome, TVM_SOLVED);
    EXPECT_NEAR(s.values.yearlyPercent / 100 / 12, 0.05 / 12, kTvmRateTolerance);
}

TEST(TvmSolver, NegativeRateWhenPaymentsRepayLessThanBorrowed) {
    // Twelve payments of 50 for 1,000 borrowed: only a negative rate balances it.
    const TvmSolution s = solveTvm({{12, 0, 1000, -50, 0}, TVM_RATE, 12, false});
    ASSERT_EQ(s.outcome, TVM_SOLVED);
    EXPECT_LT(s.values.yearlyPercent, 0);
    EXPECT_NEAR(tvmBalance(12, s.values.yearlyPercent / 1200, 1000, -50, 0, false), 0, 1e-6);
}

struct NoSolutionCase {
    std::string name;
    TvmProblem problem;
};

TEST(TvmSolver, CasesWithoutSolutionAreReported) {
    const std::vector<NoSolutionCase> cases = {
        // 5 a month never covers 10 a month of interest on 1,000 at 12 %.
        {"payment below the interest", {{0, 12, 1000, -5, 0}, TVM_N, 12, false}},
        // Money only received: no rate makes the sum zero.
        {"all flows of one sign", {{12, 0, 1000, 50, 0}, TVM_RATE, 12, false}},
        // No periods, nothing can be paid per period.
        {"payment over no periods", {{0, 5, 1000, 0, 0}, TVM_PMT, 12, false}},
        // No interest and no payment: the term cannot be found.
        {"term without rate or payment", {{0, 0, 1000, 0, -1000}, TVM_N, 12, false}},
        // A rate over a zero count has no meaning.
        {"rate over zero periods", {{0, 0, 1000, -10, 0}, TVM_RATE, 12, false}},
        // Payments received and a loan repaid would need a negative count.
        {"negative count", {{0, 6, 1000, 50, 0}, TVM_N, 12, false}},
    };
    for (const NoSolutionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(solveTvm(c.problem).outcome, TVM_NO_SOLUTION);
    }
    EXPECT_STREQ(tvmNoSolutionText(TVM_RATE),
                 "No interest rate solves the time-value equation for these values.");
}

}  // namespace
