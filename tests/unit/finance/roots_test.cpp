// The root finder: every root of a function on an interval, ascending, also where two lie
// within one scan step, one touches zero without crossing it, or the function has gaps and
// infinities; and the rate scan it is given for equations in a periodic rate.
#include "finance/roots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace finance;

namespace {

struct RootCase {
    std::string name;
    RealFunction f, df;
    double lo, hi;
    int steps;
    std::vector<double> roots;
    double touch = 0;
};

TEST(FindRoots, EveryRootAscendingOnce) {
    const std::vector<RootCase> cases = {
        {"two roots far apart",
         [](double x) { return (x - 0.2) * (x - 0.7); },
         [](double x) { return 2 * x - 0.9; },
         0,
         1,
         10,
         {0.2, 0.7}},
        // Both within one step of 0.1: the turning point between them splits the step.
        {"two roots closer than the step",
         [](double x) { return (x - 0.3) * (x - 0.3001); },
         [](double x) { return 2 * x - 0.6001; },
         0,
         1,
         10,
         {0.3, 0.3001}},
        {"three roots of a cubic",
         [](double x) { return (x + 1) * (x - 0.5) * (x - 2); },
         [](double x) { return 3 * x * x - 3 * x - 1.5; },
         -3,
         3,
         7,
         {-1, 0.5, 2}},
        // A root on a scan point is found there, not once from each side.
        {"root on a scan point",
         [](double x) { return x - 0.5; },
         [](double) { return 1.0; },
         0,
         1,
         4,
         {0.5}},
        {"no root",
         [](double x) { return x * x + 1; },
         [](double x) { return 2 * x; },
         -2,
         2,
         8,
         {}},
        // Tiny roots keep their relative precision.
        {"roots near zero",
         [](double x) { return (x - 1e-8) * (x - 2e-8); },
         [](double x) { return 2 * x - 3e-8; },
         0,
         1,
         3,
         {1e-8, 2e-8}},
        // NaN left of 0 is a gap; the root right of it is still found.
        {"gap where f has no value",
         [](double x) { return std::sqrt(x) - 0.5; },
         [](double x) { return 0.5 / std::sqrt(x); },
         -1,
         1,
         4,
         {0.25}},
        // +inf at the end of the interval counts as a positive value.
        {"infinite at an end",
         [](double x) { return std::exp(1000 * x) - 1e300; },
         [](double x) { return 1000 * std::exp(1000 * x); },
         0,
         1,
         1,
         {std::log(1e300) / 1000}},
        // A minimum that touches zero (within the tolerance) is a double root.
        {"double root",
         [](double x) { return (x - 0.3) * (x - 0.3) + 1e-20; },
         [](double x) { return 2 * (x - 0.3); },
         0,
         1,
         10,
         {0.3},
         1e-15},
        {"near miss without a tolerance",
         [](double x) { return (x - 0.3) * (x - 0.3) + 1e-20; },
         [](double x) { return 2 * (x - 0.3); },
         0,
         1,
         10,
         {}},
    };
    for (const RootCase& c : cases) {
        SCOPED_TRACE(c.name);
        RootSearch search;
        search.touch = c.touch;
        const std::vector<double> roots = findRoots(c.f, c.df, c.lo, c.hi, c.steps, search);
        ASSERT_EQ(roots.size(), c.roots.size());
        for (size_t i = 0; i < roots.size(); ++i)
            EXPECT_NEAR(roots[i], c.roots[i], 1e-12 * std::fabs(c.roots[i]) + 1e-15) << i;
    }
}

TEST(FindRoots, BracketedRootNarrowsToTheRelativeTolerance) {
    const RealFunction cosine = [](double x) { return std::cos(x); };
    const double root = bracketedRoot(cosine, 1, 2, std::cos(1.0), std::cos(2.0), 1e-12);
    EXPECT_NEAR(root, M_PI / 2, 1e-12 * M_PI / 2);
    // The ends may be given either way round.
    EXPECT_NEAR(bracketedRoot(cosine, 2, 1, std::cos(2.0), std::cos(1.0), 1e-12), M_PI / 2,
                1e-12 * M_PI / 2);
    int calls = 0;
    const RealFunction counted = [&](double x) {
        ++calls;
        return std::exp(x) - 3;
    };
    bracketedRoot(counted, 0, 10, -2, std::exp(10.0) - 3, 0);
    EXPECT_LT(calls, 100);  // to the last bits far sooner than 400 bisections
}

TEST(RateScanPoints, AscendFromMinusOneToZeroAndFromZeroUp) {
    for (RateSide side : {RATES_BELOW_ZERO, RATES_ABOVE_ZERO}) {
        const auto points = rateScanPoints(side);
        ASSERT_GT(points.size(), 600u);
        for (size_t i = 1; i < points.size(); ++i) ASSERT_LT(points[i - 1], points[i]) << i;
        // No step wider than about 4 % of the distance to −1 or 0, whichever is nearer.
        for (size_t i = 2; i + 2 < points.size(); ++i) {
            const double near = std::fmin(std::fabs(points[i]), std::fabs(points[i] + 1));
            ASSERT_LT(points[i + 1] - points[i], 0.04 * near + 1e-12) << points[i];
        }
    }
    EXPECT_EQ(rateScanPoints(RATES_BELOW_ZERO).front(), -1);
    EXPECT_EQ(rateScanPoints(RATES_BELOW_ZERO).back(), 0);
    EXPECT_EQ(rateScanPoints(RATES_ABOVE_ZERO).front(), 0);
    EXPECT_NEAR(rateScanPoints(RATES_ABOVE_ZERO).back(), 1e9, 1);
    // Beyond: from where the rates above zero end to 1e300, ascending.
    const auto far = rateScanPoints(RATES_FAR_ABOVE);
    EXPECT_DOUBLE_EQ(far.front(), rateScanPoints(RATES_ABOVE_ZERO).back());
    EXPECT_DOUBLE_EQ(far.back(), 1e300);
    for (size_t i = 1; i < far.size(); ++i) ASSERT_LT(far[i - 1], far[i]) << i;
}

}  // namespace
