// The time-value kernel against worked figures: each case gives the function's value to
// four decimals and the cents a calculator shows after roundToCents.
#include "finance/kernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace finance;

namespace {

struct KernelCase {
    std::string name;
    std::function<double()> compute;
    double value;  // to 4 decimals
    double cents;  // what roundToCents makes of it
};

const std::vector<KernelCase>& kernelCases() {
    static const std::vector<KernelCase> cases = {
        // A loan of 12,500 at 10.5 % over 4 years, monthly.
        {"loan payment through the factor",
         [] { return 12500.0 / annuityPresentValueFactor(48, 0.105 / 12); }, 320.0422, 320.04},
        {"loanPayment", [] { return loanPayment(12500, 0.105 / 12, 48); }, 320.0422, 320.04},
        {"amortizingPayment of the same loan",
         [] { return amortizingPayment(12500, 0.105 / 12, 48); }, 320.0422, 320.04},
        {"annuityPresentValue 275 a month, 3 years at 11.5 %",
         [] { return annuityPresentValue(275, 0.115 / 12, 36); }, 8339.3967, 8339.40},
        {"sinkingFundDeposit 20,000 in 10 years at 6 %",
         [] { return sinkingFundDeposit(20000, 6, 120, 12); }, 121.4338, 121.43},
        {"gradedSinkingFundDeposit 150,000, grade 5 %, 25 years at 8.5 %",
         [] { return gradedSinkingFundDeposit(150000, 5, 8.5, 300, 12); }, 93.0596, 93.06},
        {"presentValueOfSum 32,000 in 15 years at 8 %",
         [] { return presentValueOfSum(32000, 0.08 / 12, 180); }, 9676.6737, 9676.67},
        {"futureValueOfSum 2,000 for 23 years at 8.25 %",
         [] { return futureValueOfSum(2000, 0.0825 / 12, 276); }, 13252.0766, 13252.08},
        {"annuityPresentValue 500 a month, 20 years at 8 %",
         [] { return annuityPresentValue(500, 0.08 / 12, 240); }, 59777.1459, 59777.15},
        {"gradedAnnuityPresentValue with no grade equals the level annuity",
         [] { return gradedAnnuityPresentValue(500, 0, 8, 240, 12); }, 59777.1459, 59777.15},
        {"gradedAnnuityPresentValue 650 growing 5 %, 25 years at 8 %",
         [] { return gradedAnnuityPresentValue(650, 5, 8, 300, 12); }, 132094.0371, 132094.04},
        {"amortizingPayment 20,000 over 6 years at 7.5 %",
         [] { return amortizingPayment(20000, 0.075 / 12, 72); }, 345.8022, 345.80},
        {"annuityDueFutureValue 100 a month, 15 years at 5.75 %",
         [] { return annuityDueFutureValue(100, 0.0575 / 12, 180); }, 28606.7043, 28606.70},
        // Zero rates fall back to plain sums and divisions.
        {"annuityDueFutureValue at 0 %", [] { return annuityDueFutureValue(100, 0, 12); }, 1200,
         1200},
        {"annuityPresentValue at 0 %", [] { return annuityPresentValue(100, 0, 12); }, 1200, 1200},
        {"presentValueOfSum at 0 %", [] { return presentValueOfSum(1000, 0, 5); }, 1000, 1000},
        {"sinkingFundDeposit at 0 %", [] { return sinkingFundDeposit(1200, 0, 12, 12); }, 100, 100},
        {"amortizingPayment at 0 %", [] { return amortizingPayment(1200, 0, 12); }, 100, 100},
        {"sinkingFundDeposit of a zero goal at 0 %",
         [] { return sinkingFundDeposit(0, 0, 12, 12); }, 0, 0},
        {"sinkingFundDeposit of a negative goal at 0 %",
         [] { return sinkingFundDeposit(-500, 0, 12, 12); }, 0, 0},
        {"negative rates take the fallbacks too",
         [] { return annuityPresentValue(100, -0.01, 12); }, 1200, 1200},
        {"presentValueOfSum at a negative rate", [] { return presentValueOfSum(1000, -0.01, 5); },
         1000, 1000},
        // 1,200 / (12 + 12 × 1.05): the graded count of deposits.
        {"gradedSinkingFundDeposit at 0 % divides by the graded count",
         [] { return gradedSinkingFundDeposit(1200, 5, 0, 24, 12); }, 48.7805, 48.78},
        // 12 payments of 100 and a short last block of 6 payments of 110, at 1 % a month.
        {"gradedAnnuityPresentValue with a short last block",
         [] { return gradedAnnuityPresentValue(100, 10, 12, 18, 12); }, 1691.2588, 1691.26},
        {"gradedAnnuityPresentValue of no payments",
         [] { return gradedAnnuityPresentValue(100, 10, 12, 0, 12); }, 0, 0},
        {"gradedAnnuityPresentValue at 0 % sums the graded payments",
         [] { return gradedAnnuityPresentValue(100, 10, 0, 18, 12); }, 1860, 1860},
        {"futureValueOfSum at 0 %", [] { return futureValueOfSum(1000, 0, 7); }, 1000, 1000},
        // A negative rate goes through the amortizing formula.
        {"amortizingPayment at a negative rate", [] { return amortizingPayment(1200, -0.01, 12); },
         93.6197, 93.62},
    };
    return cases;
}

class KernelFigures : public ::testing::TestWithParam<size_t> {};

TEST_P(KernelFigures, GiveTheWorkedValueAndItsCents) {
    const KernelCase& c = kernelCases()[GetParam()];
    const double value = c.compute();
    EXPECT_NEAR(value, c.value, 0.00005) << c.name;
    EXPECT_DOUBLE_EQ(roundToCents(value), c.cents) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Worked, KernelFigures, ::testing::Range<size_t>(0, kernelCases().size()));

TEST(Kernel, SecondYearOfAGradedDepositIsTheGradeAbove) {
    const double first = roundToCents(gradedSinkingFundDeposit(150000, 5, 8.5, 300, 12));
    EXPECT_DOUBLE_EQ(roundToCents(first * 1.05), 97.71);
}

TEST(Kernel, GradedSinkingFundWithoutGradeEqualsTheLevelDeposit) {
    struct Case {
        double goal, rate;
        PeriodCount n, k;
    };
    for (const Case& c : {Case{20000, 6, 120, 12}, Case{5000, 3.5, 40, 4}, Case{1e6, 12, 1300, 52},
                          Case{750, 9, 7, 1}, Case{3000, 5, 30, 24}, Case{1200, 0, 24, 12}}) {
        const double level = sinkingFundDeposit(c.goal, c.rate, c.n, c.k);
        const double graded = gradedSinkingFundDeposit(c.goal, 0, c.rate, c.n, c.k);
        EXPECT_NEAR(graded, level, 1e-9 * level) << c.goal << " " << c.rate << " " << c.n;
    }
}

TEST(Kernel, GradedAnnuityIsTheSumOfItsYearlyBlocks) {
    // Three full years and four months of monthly payments of 200 growing 4 % a year.
    const double r = 7.0 / 1200;
    double expected = 0;
    double payment = 200;
    for (int year = 0; year < 4; ++year) {
        const PeriodCount count = year < 3 ? 12 : 4;
        expected += presentValueOfSum(annuityPresentValue(payment, r, count), r,
                                      static_cast<PeriodCount>(12 * year));
        payment *= 1.04;
    }
    EXPECT_NEAR(gradedAnnuityPresentValue(200, 4, 7, 40, 12), expected, 1e-9);
}

TEST(Kernel, AnnuityDueIsTheOrdinaryAnnuityOneMoreTimeCompounded) {
    const double r = 0.0575 / 12;
    const double ordinaryFuture = annuityPresentValue(100, r, 180) * futureValueOfSum(1, r, 180);
    EXPECT_NEAR(annuityDueFutureValue(100, r, 180), ordinaryFuture * (1 + r), 1e-7);
}

TEST(Kernel, CountPlusOneIsTakenOnSixteenBits) {
    // 65535 + 1 wraps to 0: (1 + r)^0 − 1 = 0, so the annuity due falls back to A × n
    // instead of overflowing to (1.01)^65536.
    EXPECT_DOUBLE_EQ(annuityDueFutureValue(1, 0.01, 65535), 65535);
    // The sinking fund sees b^0 − b = −r: the goal over −1.
    EXPECT_NEAR(sinkingFundDeposit(1000, 12, 65535, 12), -1000, 1e-9);
    // One period less does not wrap.
    EXPECT_TRUE(std::isinf(annuityDueFutureValue(1, 0.1, 65534)));
}

TEST(Kernel, HundredTimesPeriodsPerYearIsASixteenBitProduct) {
    // 100 × 656 = 65600 wraps to 64 in the graded annuity's rate: one period at 100 / 64 %.
    const double wrapped = gradedAnnuityPresentValue(1000, 0, 100, 1, 656);
    EXPECT_NEAR(wrapped, 1000 / (1 + 100.0 / 64), 1e-9);
}

TEST(Kernel, GradedIterationsEndNearTheLargestCount) {
    // Stepping the periods done by 12 past 65532 would wrap a 16-bit count back below n;
    // both iterations still end and value every period once.
    EXPECT_NEAR(gradedAnnuityPresentValue(1, 0, 0, 65535, 12), 65535, 1e-6);
    EXPECT_NEAR(gradedSinkingFundDeposit(65535, 0, 0, 65535, 12), 1, 1e-12);
    EXPECT_NEAR(gradedAnnuityPresentValue(1, 0, 5, 65535, 52),
                annuityPresentValue(1, 5.0 / 5200, 65535), 1e-6);
}

TEST(Kernel, NoPeriodsPerYearNeverHangs) {
    EXPECT_DOUBLE_EQ(gradedAnnuityPresentValue(100, 5, 8, 12, 0), 0);
    // No deposit ever made: the goal is divided by the count.
    EXPECT_DOUBLE_EQ(gradedSinkingFundDeposit(1200, 5, 8, 12, 0), 100);
}

TEST(Kernel, UnusableInputsGiveFloatingResultsWithoutStopping) {
    // Counts of 0 and zero rates where the formula needs one: whatever the division gives.
    EXPECT_TRUE(std::isinf(sinkingFundDeposit(1200, 0, 0, 12)));
    EXPECT_TRUE(std::isinf(amortizingPayment(1200, 0, 0)));
    EXPECT_TRUE(std::isinf(gradedSinkingFundDeposit(1200, 5, 0, 0, 12)));
    EXPECT_FALSE(std::isfinite(loanPayment(1200, 0, 12)));
    EXPECT_FALSE(std::isfinite(annuityPresentValueFactor(12, 0)));
    EXPECT_TRUE(std::isinf(amortizingPayment(1200, 0.01, 0)));
    // Huge amounts and rates, NaN and infinities pass through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(annuityPresentValue(nan, 0.01, 12)));
    EXPECT_TRUE(std::isinf(futureValueOfSum(inf, 0.01, 12)));
    EXPECT_TRUE(std::isinf(futureValueOfSum(1e300, 99.0 / 12, 1200)));
    EXPECT_DOUBLE_EQ(annuityPresentValue(100, nan, 12), 1200);  // NaN is no usable rate
}

TEST(Kernel, FactorTakesTheCountFirst) {
    // Swapping the arguments would give a very different number.
    const double factor = annuityPresentValueFactor(48, 0.00875);
    EXPECT_NEAR(factor, (1 - std::pow(1.00875, -48)) / 0.00875, 1e-12);
    EXPECT_NEAR(factor, 39.0573, 0.0001);
    // A fractional count is used as it is.
    EXPECT_NEAR(annuityPresentValueFactor(1.5, 0.1), (1 - std::pow(1.1, -1.5)) / 0.1, 1e-12);
}

struct RoundCase {
    double x;
    double cents;
};

TEST(RoundToCents, RoundsThroughIntegerAndFractionalParts) {
    const RoundCase cases[] = {
        {320.0422468, 320.04},
        {1.235, 1.24},
        {0.125, 0.13},
        {2.675, 2.67},  // held as 2.67499999999999982..., so the half cent stays below
        {8339.3967, 8339.40},
        {1500, 1500},
        {0, 0},
        {0.005, 0.01},
        {0.004, 0.0},
        {999.999, 1000},
        {99.995, 100},
        {1234567.891, 1234567.89},
        {-1.234, -1.22},  // the half cent is added whatever the sign
        {-1.236, -1.23},
        {-1500, -1500},
        {9999999999.994, 9999999999.99},
    };
    for (const RoundCase& c : cases) EXPECT_DOUBLE_EQ(roundToCents(c.x), c.cents) << c.x;
}

TEST(RoundToCents, WholeNumbersComeBackUnchanged) {
    for (double x : {1.0, -7.0, 65535.0, 1e15, 1e300, -1e300, 0.0})
        EXPECT_EQ(roundToCents(x), x) << x;
    EXPECT_TRUE(std::signbit(roundToCents(-0.0)));
}

TEST(RoundToCents, NonFiniteValuesComeBackUnchanged) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(roundToCents(inf), inf);
    EXPECT_EQ(roundToCents(-inf), -inf);
    EXPECT_TRUE(std::isnan(roundToCents(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace

// roundToCents splits amounts below 4e15 without modf; the parts, and so the result, must
// be exactly those of the modf form for every amount.
TEST(RoundToCentsSplit, MatchesTheModfForm) {
    auto reference = [](double x) {
        double i = 0.0;
        const double f = std::modf(x, &i);
        if (f == 0.0) return x;
        return std::trunc((f + 0.005) * 100.0) / 100.0 + i;
    };
    std::vector<double> values = {0.0,          -0.0,   2.675,        -2.675, 0.005, -0.004,
                                  3.9999999e15, 4.0e15, 4.5e15 + 0.5, 1e300,  -1e300};
    uint64_t seed = 42;
    for (int i = 0; i < 50000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const double mantissa = static_cast<double>(seed >> 11) / 9007199254740992.0;
        const int exponent = static_cast<int>((seed >> 3) % 18) - 3;
        values.push_back((i % 2 ? -1 : 1) * mantissa * std::pow(10.0, exponent));
    }
    for (double v : values) {
        const double got = finance::roundToCents(v);
        const double want = reference(v);
        ASSERT_EQ(std::signbit(got), std::signbit(want)) << v;
        ASSERT_EQ(got, want) << v;
    }
}
