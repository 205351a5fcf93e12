// The time-value kernel: closed formulas (and two yearly-block iterations) that turn a
// payment, a rate and a number of periods into a present value, a future value or a
// payment, plus the rounding of amounts to whole cents.
//
// Every function is pure and never stops the program: where a formula has no finite
// result (a count of 0, a zero rate where the formula needs one) it returns what the
// floating-point arithmetic gives.
#pragma once

#include <cstdint>

namespace finance {

using Money = double;          // an amount in dollars
using Rate = double;           // interest per period as a fraction (8 % a year monthly: 0.08 / 12)
using Percent = double;        // an annual percentage or a yearly grade (5 means 5 %)
using PeriodCount = uint16_t;  // a number of periods, 0 to 65535; arithmetic on it wraps

// Value after n periods of a deposit A made at the start of every period:
//   A × ((1 + r)^(n+1) − 1) / r − A        (= A × (1 + r) × ((1 + r)^n − 1) / r)
// Fallback when that power minus 1 is not positive or r ≤ 0: the plain sum A × n.
// n + 1 is formed on 16 bits, so n = 65535 gives the power 0 and the fallback.
Money annuityDueFutureValue(Money payment, Rate r, PeriodCount n);

// Present value of n payments A made at the end of every period:
//   A × (1 − (1 + r)^−n) / r
// Fallback when r ≤ 0: the undiscounted sum n × A.
Money annuityPresentValue(Money payment, Rate r, PeriodCount n);

// Value today of A due after n periods:  A / (1 + r)^n.  Fallback when r ≤ 0: A.
Money presentValueOfSum(Money amount, Rate r, PeriodCount n);

// Value after n periods of A deposited today:  A × (1 + r)^n  (no test of r).
Money futureValueOfSum(Money amount, Rate r, PeriodCount n);

// Present value of n end-of-period payments that grow by g % after every k payments,
// at the annual rate R % compounded k times a year (r = R / (100 × k)):
//   sum over yearly blocks j = 0, 1, ... of
//     presentValueOfSum(annuityPresentValue(A × (1 + g/100)^j, r, count_j), r, j × k)
// where count_j is k, or what is left of n for the last block.
Money gradedAnnuityPresentValue(Money firstPayment, Percent grade, Percent annualRate,
                                PeriodCount n, PeriodCount periodsPerYear);

// Level deposit, made at the start of every period, that grows to A after n periods at
// R % a year compounded k times a year (r = R / (100 × k), b = 1 + r):
//   A / ((b^(n+1) − b) / r)
// Fallback when r ≤ 0: A / n for a positive goal, else 0.
Money sinkingFundDeposit(Money goal, Percent annualRate, PeriodCount n, PeriodCount periodsPerYear);

// First-year deposit, made at the start of every period and raised by g % every k
// periods, that grows to A after n periods:  A / F, where F is the end value of the
// deposits that a first-year deposit of 1 produces (each period: F := (F + m) × (1 + r),
// m the current year's deposit). Fallback when F is not positive: A / n.
Money gradedSinkingFundDeposit(Money goal, Percent grade, Percent annualRate, PeriodCount n,
                               PeriodCount periodsPerYear);

// End-of-period payment that repays A in n periods:
//   A × (r + r / ((1 + r)^n − 1))
// When r is exactly 0: A / n. A negative rate goes through the formula.
Money amortizingPayment(Money presentValue, Rate r, PeriodCount n);

// Present value of 1 paid at the end of each of n periods:  (1 − (1 + r)^−n) / r.
// Note the order: the count (a real) first, the rate second. No fallback: r must not be 0.
double annuityPresentValueFactor(double n, Rate r);

// End-of-period payment that repays A in n periods:  A / annuityPresentValueFactor(n, r).
// Amount, rate, count (a real). No fallback: r must not be 0.
Money loanPayment(Money amount, Rate r, double n);

// x rounded to whole cents through its integer part i and fractional part f (both with
// the sign of x):  f = 0 gives x unchanged, otherwise trunc((f + 0.005) × 100) / 100 + i.
// For non-negative amounts that is rounding half up (1.235 gives 1.24), except that a
// half cent stored slightly below its decimal value rounds down: 2.675 is held as
// 2.67499999999999982..., so it gives 2.67. Negative amounts round toward zero at the
// half cent (−1.234 gives −1.22, −1.236 gives −1.23); money texts remove the sign before
// rounding. Infinities and NaN come back unchanged.
Money roundToCents(Money x);

}  // namespace finance
