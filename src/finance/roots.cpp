#include "finance/roots.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace finance {

namespace {

// Below this a bracket is never narrowed further, however small its ends are.
constexpr double kSmallestWidth = 1e-300;

bool oppositeSigns(double x, double y) {
    return (x < 0 && y > 0) || (x > 0 && y < 0);
}

bool sameSign(double x, double y) {
    return (x < 0 && y < 0) || (x > 0 && y > 0);
}

// The next Brent step from the best point b (value fb), the previous one a (fa) and the
// counterpoint c (fc): an interpolation when it stays well inside the bracket and the
// steps keep shrinking, else half the bracket. d and e are the last two steps.
double brentStep(double a, double b, double c, double fa, double fb, double fc, double tol,
                 double& d, double& e) {
    const double half = 0.5 * (c - b);
    const bool finiteValues = std::isfinite(fa) && std::isfinite(fb) && std::isfinite(fc);
    if (finiteValues && std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
        const double s = fb / fa;
        double p = 0, q = 0;
        if (a == c) {  // secant step
            p = 2 * half * s;
            q = 1 - s;
        } else {  // inverse quadratic interpolation
            const double qa = fa / fc, r = fb / fc;
            p = s * (2 * half * qa * (qa - r) - (b - a) * (r - 1));
            q = (qa - 1) * (r - 1) * (s - 1);
        }
        if (p > 0) q = -q;
        p = std::fabs(p);
        if (2 * p < std::min(3 * half * q - std::fabs(tol * q), std::fabs(e * q))) {
            e = d;
            d = p / q;
            return d;
        }
    }
    d = half;
    e = d;
    return d;
}

// Splits a scan step at the turning point of f when the slope changes sign in it; each
// monotonic piece then holds at most one root.
void rootsInStep(const RealFunction& f, const RealFunction& df, double a, double b, double fa,
                 double fb, double da, double db, const RootSearch& search,
                 std::vector<double>& roots) {
    if (std::isnan(fa) || std::isnan(fb)) return;
    const double rel = search.relativeTolerance;
    auto piece = [&](double lo, double hi, double flo, double fhi) {
        if (oppositeSigns(flo, fhi)) roots.push_back(bracketedRoot(f, lo, hi, flo, fhi, rel));
    };
    if (oppositeSigns(da, db)) {
        const double turn = bracketedRoot(df, a, b, da, db, rel);
        const double ft = f(turn);
        if (!std::isnan(ft)) {
            const bool touches =
                std::fabs(ft) <= search.touch && sameSign(ft, fa) && sameSign(ft, fb);
            if (ft == 0 || touches) roots.push_back(turn);
            piece(a, turn, fa, ft);
            piece(turn, b, ft, fb);
            return;
        }
    }
    piece(a, b, fa, fb);
}

// Rates ascending by 64 points a decade: −1, then −1 + 10^(k/64) from 1e-12 while below −0.5,
// −0.5, then −10^(k/64) down to −1e-10, then 0 (below zero); 0, then 10^(k/64) from 1e-10 to 1e9
// (above zero).
std::vector<double> buildRatePoints(RateSide side) {
    constexpr int kPerDecade = 64;
    std::vector<double> points;
    auto power = [](int k) { return std::pow(10.0, static_cast<double>(k) / kPerDecade); };
    if (side == RATES_BELOW_ZERO) {
        points.push_back(-1.0);
        for (int k = -12 * kPerDecade; power(k) < 0.5; ++k) points.push_back(power(k) - 1.0);
        points.push_back(-0.5);
        int k = 0;
        while (power(k) >= 0.5) --k;
        for (; k >= -10 * kPerDecade; --k) points.push_back(-power(k));
        points.push_back(0.0);
    } else if (side == RATES_ABOVE_ZERO) {
        points.push_back(0.0);
        for (int k = -10 * kPerDecade; k <= 9 * kPerDecade; ++k) points.push_back(power(k));
    } else {
        for (int k = 9 * 4; k <= 300 * 4; ++k) points.push_back(std::pow(10.0, k / 4.0));
    }
    return points;
}

}  // namespace

double bracketedRoot(const RealFunction& g, double a, double b, double ga, double gb,
                     double relativeTolerance) {
    double c = b, gc = gb;
    double d = b - a, e = d;
    for (int step = 0; step < 400; ++step) {
        if (sameSign(gb, gc)) {  // the counterpoint is the other end of the bracket
            c = a;
            gc = ga;
            d = e = b - a;
        }
        if (std::fabs(gc) < std::fabs(gb)) {  // b is the best estimate so far
            a = b;
            b = c;
            c = a;
            ga = gb;
            gb = gc;
            gc = ga;
        }
        const double tol = 2 * DBL_EPSILON * std::fabs(b) + 0.5 * relativeTolerance * std::fabs(b) +
                           kSmallestWidth;
        if (gb == 0 || std::fabs(0.5 * (c - b)) <= tol) return b;
        const double move = brentStep(a, b, c, ga, gb, gc, tol, d, e);
        a = b;
        ga = gb;
        b += std::fabs(move) > tol ? move : std::copysign(tol, c - b);
        gb = g(b);
        if (std::isnan(gb)) return a;  // a gap inside the bracket: the last sound point
    }
    return b;
}

std::vector<double> findRoots(const RealFunction& f, const RealFunction& df,
                              std::span<const double> points, const RootSearch& search) {
    const size_t count = points.size();
    std::vector<double> fs(count), ds(count), roots;
    for (size_t i = 0; i < count; ++i) {
        fs[i] = f(points[i]);
        ds[i] = df(points[i]);
    }
    for (size_t i = 0; i < count; ++i) {
        // A scan point on the root, or a turning point on it that touches zero.
        const double left = i > 0 ? fs[i - 1] : fs[i], right = i + 1 < count ? fs[i + 1] : fs[i];
        const bool touches = ds[i] == 0 && std::fabs(fs[i]) <= search.touch &&
                             sameSign(fs[i], left) && sameSign(fs[i], right);
        if (fs[i] == 0 || touches) roots.push_back(points[i]);
    }
    for (size_t i = 0; i + 1 < count; ++i)
        rootsInStep(f, df, points[i], points[i + 1], fs[i], fs[i + 1], ds[i], ds[i + 1], search,
                    roots);
    std::sort(roots.begin(), roots.end());
    // One root found from both sides of a scan point stays one.
    auto same = [&](double x, double y) {
        return std::fabs(x - y) <= 4 * search.relativeTolerance * std::fabs(y) + kSmallestWidth;
    };
    roots.erase(std::unique(roots.begin(), roots.end(), same), roots.end());
    return roots;
}

std::vector<double> findRoots(const RealFunction& f, const RealFunction& df, double lo, double hi,
                              int steps, const RootSearch& search) {
    steps = std::max(steps, 1);
    std::vector<double> points(static_cast<size_t>(steps) + 1);
    for (int k = 0; k <= steps; ++k) points[static_cast<size_t>(k)] = lo + (hi - lo) * k / steps;
    points.back() = hi;
    return findRoots(f, df, points, search);
}

std::span<const double> rateScanPoints(RateSide side) {
    static const std::vector<double> below = buildRatePoints(RATES_BELOW_ZERO);
    static const std::vector<double> above = buildRatePoints(RATES_ABOVE_ZERO);
    static const std::vector<double> far = buildRatePoints(RATES_FAR_ABOVE);
    return side == RATES_BELOW_ZERO ? below : side == RATES_ABOVE_ZERO ? above : far;
}

}  // namespace finance
