// The time-value solver: each case is a consistent set of the five quantities; every one
// of them is dropped in turn, solved from the other four and compared with the set, and
// the solution put back into the equation must balance it.
#include "finance/tvm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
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

struct RatesCase {
    std::string name;
    TvmProblem problem;
    std::vector<double> rates;  // yearly percent, ascending
    double nearest;             // the one reported as the rate
};

TEST(TvmSolver, EveryRateThatSolvesIsFound) {
    const std::vector<RatesCase> cases = {
        // 100 paid today, 230 received after a year, 362.09 paid after two: 11 % and 19 %.
        {"two rates", {{2, 0, -100, 230, -362.09}, TVM_RATE, 1, false}, {11, 19}, 11},
        // Two rates a hundredth of a percent apart, both between the same scan points.
        {"two close rates", {{2, 0, -100, 210.01, -320.2705}, TVM_RATE, 1, false}, {5, 5.01}, 5},
        {"no interest", {{12, 0, 1200, -100, 0}, TVM_RATE, 12, false}, {0}, 0},
        // 1 grows to 1,001 in one year: 100,000 % a year.
        {"very high rate", {{1, 0, -1, 0, 1001}, TVM_RATE, 1, false}, {100000}, 100000},
        // 1 shrinks to 0.00000025 in two years: −99.95 % a year.
        {"nearly all lost", {{2, 0, -1, 0, 0.00000025}, TVM_RATE, 1, false}, {-99.95}, -99.95},
        // Everything lost in the first period: −100 % a period is the one rate that solves.
        {"all lost", {{3, 0, -100, 0, 0}, TVM_RATE, 12, false}, {-1200}, -1200},
    };
    for (const RatesCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TvmSolution s = solveTvm(c.problem);
        ASSERT_EQ(s.outcome, TVM_SOLVED);
        ASSERT_EQ(s.rates.size(), c.rates.size());
        for (size_t i = 0; i < s.rates.size(); ++i)
            EXPECT_NEAR(s.rates[i], c.rates[i], 1e-9 * (1 + std::fabs(c.rates[i]))) << i;
        EXPECT_NEAR(s.values.yearlyPercent, c.nearest, 1e-9 * (1 + std::fabs(c.nearest)));
    }
}

TEST(TvmSolver, TermKeepsItsPrecisionNearZeroAndNeverReportsWhatDoesNotSolve) {
    // 10 payments of 10 repay 100 without interest; a rate of 1e-14 % changes nothing.
    for (double rate : {0.0, 1e-14, -1e-14, 1e-9}) {
        SCOPED_TRACE(rate);
        const TvmSolution s = solveTvm({{0, rate, -100, 10, 0}, TVM_N, 12, false});
        ASSERT_EQ(s.outcome, TVM_SOLVED);
        EXPECT_NEAR(s.values.n, 10, 1e-6);
    }
    // −100 % a period: nothing of the loan is left after one period, so no count of
    // payments of 1 repays 100 (a count of 0 would leave 100 owed).
    EXPECT_EQ(solveTvm({{0, -1200, 100, -1, 0}, TVM_N, 12, false}).outcome, TVM_NO_SOLUTION);
    // There a count of 0 solves when nothing is owed at all.
    const TvmSolution zero = solveTvm({{0, -1200, 100, -1, -100}, TVM_N, 12, false});
    ASSERT_EQ(zero.outcome, TVM_SOLVED);
    EXPECT_EQ(zero.values.n, 0);
    EXPECT_EQ(solveTvm({{0, -2400, 100, -1, 0}, TVM_N, 12, false}).outcome, TVM_NO_SOLUTION);
}

TEST(TvmSolver, LongTermsAndValuesBeyondADouble) {
    // 100,000 months at 12 %: the growth overflows, but the payment is the interest alone.
    const TvmSolution pmt = solveTvm({{100000, 12, 1000, 0, 0}, TVM_PMT, 12, false});
    ASSERT_EQ(pmt.outcome, TVM_SOLVED);
    EXPECT_NEAR(pmt.values.pmt, -10, 1e-9);
    const TvmSolution pv = solveTvm({{100000, 12, 0, -10, 0}, TVM_PV, 12, false});
    ASSERT_EQ(pv.outcome, TVM_SOLVED);
    EXPECT_NEAR(pv.values.pv, 1000, 1e-9);
    // 1 at 100 % a month for 2,000 months: 3.3e69, a double still.
    const TvmSolution big = solveTvm({{2000, 100, -1, 0, 0}, TVM_FV, 12, false});
    ASSERT_EQ(big.outcome, TVM_SOLVED);
    EXPECT_NEAR(big.values.fv / 3.343586156323762e69, 1, 1e-12);
    // For 20,000 months no double holds it.
    const TvmSolution tooBig = solveTvm({{20000, 100, -1, 0, 0}, TVM_FV, 12, false});
    EXPECT_EQ(tooBig.outcome, TVM_OUT_OF_RANGE);
    EXPECT_EQ(solveTvm({{20000, 100, 0, 0, 1}, TVM_PV, 12, false}).outcome, TVM_SOLVED);
    EXPECT_EQ(solveTvm({{20000, -100, 0, 0, 1}, TVM_PV, 12, false}).outcome, TVM_OUT_OF_RANGE);
    EXPECT_STREQ(tvmOutOfRangeText(TVM_FV),
                 "The future value for these values is too large to compute.");
}

// The reference: F(r) straight from the formula on a fine even grid of log(1 + r), each sign
// change halved down to the last bits. Slow, and blind to two roots within one of its steps.
std::vector<double> bruteForceRates(const TvmValues& v, bool due, double lo, double hi, int steps) {
    auto f = [&](double r) {
        const double g = std::pow(1 + r, v.n);
        return v.pv * g + v.pmt * (due ? 1 + r : 1) * (r == 0 ? v.n : (g - 1) / r) + v.fv;
    };
    std::vector<double> roots;
    double a = lo, fa = f(lo);
    for (int k = 1; k <= steps; ++k) {
        const double b = std::expm1(std::log1p(lo) + (std::log1p(hi) - std::log1p(lo)) * k / steps);
        const double fb = f(b);
        if (fb == 0) roots.push_back(b);
        if ((fa < 0 && fb > 0) || (fa > 0 && fb < 0)) {
            double x = a, y = b, fx = fa;
            for (int i = 0; i < 200 && y - x > 1e-15 * std::fabs(x); ++i) {
                const double m = 0.5 * (x + y), fm = f(m);
                if ((fm < 0) == (fx < 0))
                    x = m, fx = fm;
                else
                    y = m;
            }
            roots.push_back(0.5 * (x + y));
        }
        a = b;
        fa = fb;
    }
    return roots;
}

TEST(TvmSolver, RatesAgreeWithABruteForceScanOnRandomInputs) {
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> money(1, 1000), rate(-0.9, 2.0);
    std::uniform_int_distribution<int> periods(1, 40);
    constexpr double kLo = -0.95, kHi = 20;
    constexpr int kSteps = 40000;
    const double step = (std::log1p(kHi) - std::log1p(kLo)) / kSteps;
    int pairs = 0;
    for (int trial = 0; trial < 300; ++trial) {
        // Paid out today, received every period, and a final sum that makes a random rate
        // solve: often a second rate solves as well.
        // Every third count fractional, every other series paid at the start of periods.
        const double n = periods(random) + (trial % 3 == 0 ? 0.5 : 0);
        const bool due = trial % 2 == 1;
        TvmValues v{n, 0, -money(random), money(random), 0};
        const double r = rate(random);
        v.fv =
            -(v.pv * std::pow(1 + r, n) + v.pmt * (due ? 1 + r : 1) * (std::pow(1 + r, n) - 1) / r);
        SCOPED_TRACE(testing::Message() << (due ? "due " : "") << "n " << v.n << " pv " << v.pv
                                        << " pmt " << v.pmt << " fv " << v.fv << " rate " << r);
        const TvmSolution s = solveTvm({v, TVM_RATE, 1, due});
        ASSERT_EQ(s.outcome, TVM_SOLVED);
        std::vector<double> fast;
        for (double yearly : s.rates) fast.push_back(yearly / 100);
        const std::vector<double> slow = bruteForceRates(v, due, kLo, kHi, kSteps);
        pairs += fast.size() > 1;
        // Every root of the scan is found, and every root found solves.
        for (double x : slow) {
            bool found = false;
            for (double y : fast) found |= std::fabs(x - y) <= 1e-9 * (1 + std::fabs(x));
            EXPECT_TRUE(found) << x;
        }
        for (double y : fast) {
            TvmValues solved = v;
            solved.yearlyPercent = y * 100;
            EXPECT_TRUE(tvmSolves(solved, 1, due)) << y;
        }
        // What the fast search finds beyond the scan is a pair closer than its step.
        size_t inRange = 0;
        for (size_t i = 0; i < fast.size(); ++i) {
            if (fast[i] < kLo * 0.99 || fast[i] > kHi * 0.99) continue;
            ++inRange;
            const bool closePair =
                (i > 0 && std::log1p(fast[i]) - std::log1p(fast[i - 1]) < 2 * step) ||
                (i + 1 < fast.size() && std::log1p(fast[i + 1]) - std::log1p(fast[i]) < 2 * step);
            if (closePair) --inRange;
        }
        EXPECT_LE(inRange, slow.size());
    }
    EXPECT_GT(pairs, 30);  // the inputs do exercise two rates
}

}  // namespace
