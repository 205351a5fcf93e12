// The time-value equation of a level series of payments, solved for any one of its five
// quantities. Money paid out is negative, money received positive, so that a loan of
// 1000 taken today (pv = +1000) is repaid by negative payments.
//
// With g = (1 + r)^n and t = 1 for payments at the start of each period (0 at the end):
//   pv × g + pmt × (1 + r × t) × (g − 1) / r + fv = 0        (r ≠ 0)
//   pv + pmt × n + fv = 0                                   (r = 0)
// r is the periodic rate, the yearly percentage divided by 100 and by the payments a
// year; n counts periods and may be fractional.
#pragma once

namespace finance {

enum TvmQuantity : int { TVM_N = 0, TVM_RATE, TVM_PV, TVM_PMT, TVM_FV };

struct TvmValues {
    double n = 0;
    double yearlyPercent = 0;  // the yearly rate in percent
    double pv = 0;
    double pmt = 0;
    double fv = 0;
};

struct TvmProblem {
    TvmValues values;  // the four known quantities (the unknown one is ignored)
    TvmQuantity unknown = TVM_PMT;
    int periodsPerYear = 12;
    bool due = false;  // payments at the start of each period
};

enum TvmOutcome : int {
    TVM_SOLVED = 0,
    TVM_NO_SOLUTION,  // no value of the unknown satisfies the equation
};

struct TvmSolution {
    TvmOutcome outcome = TVM_NO_SOLUTION;
    TvmValues values;  // the known quantities with the solved one filled in
};

// Periodic rates are solved to this width of their bracket (and a residual near zero).
inline constexpr double kTvmRateTolerance = 1e-10;

// The left side of the equation above for the periodic rate r (> −1).
double tvmBalance(double n, double r, double pv, double pmt, double fv, bool due);

// Solves the problem for its unknown. n, pv, pmt and fv come from closed forms; the rate
// from a bracket found on a grid of rates (the one nearest 0 when several exist) narrowed
// by Newton steps that fall back to bisection whenever a step leaves the bracket.
TvmSolution solveTvm(const TvmProblem& problem);

// The one-line reason when the unknown has no solution ("No interest rate ...").
const char* tvmNoSolutionText(TvmQuantity unknown);

}  // namespace finance
