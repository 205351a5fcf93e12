// Every root of a smooth real function on an interval, for equations that may have several
// (a rate that balances a series of payments, a rate of return of cash flows).
//
// The interval is scanned at given points. Between two neighbouring points the function is
// split where its slope changes sign (the turning point is found first), so each piece is
// monotonic and holds at most one root: two roots closer together than the scan step are
// never stepped over, as long as the slope changes sign at most once between two points.
// Each root is then narrowed by Brent's method (inverse quadratic interpolation, secant
// steps, bisection whenever those are slow or leave the bracket) to a relative width of
// its bracket.
#pragma once

#include <functional>
#include <span>
#include <vector>

namespace finance {

using RealFunction = std::function<double(double)>;

struct RootSearch {
    // Roots are narrowed to brackets no wider than this fraction of their size.
    double relativeTolerance = 1e-12;
    // A turning point where |f| is no more than this is a root that touches zero without
    // crossing it (a double root). 0: only an exact zero counts.
    double touch = 0;
};

// The roots of f between the first and the last of the ascending scan points, ascending,
// each once. df is f's derivative. Points where f is NaN are gaps no root is sought in; an
// infinity counts with its sign.
std::vector<double> findRoots(const RealFunction& f, const RealFunction& df,
                              std::span<const double> points, const RootSearch& search = {});

// The same on `steps` equal steps from lo to hi.
std::vector<double> findRoots(const RealFunction& f, const RealFunction& df, double lo, double hi,
                              int steps = 1000, const RootSearch& search = {});

// The root of g between a and b, where ga = g(a) and gb = g(b) have opposite signs, by
// Brent's method to the relative tolerance (0: as far as doubles go). A NaN met inside the
// bracket ends the search at the last point that had a value.
double bracketedRoot(const RealFunction& g, double a, double b, double ga, double gb,
                     double relativeTolerance = 1e-12);

// Periodic rates to scan an equation in the rate with (ascending, 64 points a decade):
// from −1 (all is lost each period) to 0, through rates within 1e-12 of −1 and within
// 1e-10 of 0; or from 0 to 1e9, through rates from 1e-10 up. Beyond that (rates of flows a
// few days apart can be astronomic), from 1e9 to 1e300 by 4 points a decade.
enum RateSide : int { RATES_BELOW_ZERO = 0, RATES_ABOVE_ZERO, RATES_FAR_ABOVE };
std::span<const double> rateScanPoints(RateSide side);

}  // namespace finance
