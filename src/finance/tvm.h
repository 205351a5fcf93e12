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

#include <vector>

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
    TVM_NO_SOLUTION,   // no value of the unknown satisfies the equation
    TVM_OUT_OF_RANGE,  // the value that would is beyond what a double holds
};

struct TvmSolution {
    TvmOutcome outcome = TVM_NO_SOLUTION;
    TvmValues values;  // the known quantities with the solved one filled in
    // Solving for the rate: every yearly rate in percent that solves, ascending (an equation
    // with a series of payments can have two); values.yearlyPercent is the one nearest 0.
    std::vector<double> rates;
};

// Periodic rates are solved at least to this relative width of their bracket.
inline constexpr double kTvmRateTolerance = 1e-12;

// A solution is reported only when it balances the equation to this fraction of the size
// of its terms.
inline constexpr double kTvmResidualTolerance = 1e-9;

// The left side of the equation above for the periodic rate r (> −1).
double tvmBalance(double n, double r, double pv, double pmt, double fv, bool due);

// Whether the five values balance the equation (to kTvmResidualTolerance of its terms,
// taken in the form that discounts to today for rates from 0 up and the one that grows to
// the end below 0, so that no term overflows on the way).
bool tvmSolves(const TvmValues& values, int periodsPerYear, bool due);

// Solves the problem for its unknown. n, pv, pmt and fv come from closed forms that keep
// their precision near a rate of 0 (n from log1p and expm1); the rate from findRoots over
// periodic rates from −1 to 1e9, every root reported. A value is only reported when it
// solves (tvmSolves); one beyond what a double holds is TVM_OUT_OF_RANGE.
TvmSolution solveTvm(const TvmProblem& problem);

// The one-line reason when the unknown has no solution ("No interest rate ...").
const char* tvmNoSolutionText(TvmQuantity unknown);

// The one-line reason when the unknown's value is too large to hold.
const char* tvmOutOfRangeText(TvmQuantity unknown);

}  // namespace finance
