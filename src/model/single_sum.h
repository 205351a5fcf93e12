// A single sum: what a sum due later is worth today (present value), or what a sum
// deposited today grows to (future value), compounded every period.
#pragma once

#include "model/model.h"
#include "model/walk.h"

namespace model {

struct SingleSumInput {
    double years = 0.0;
    double months = 0.0;
    Percent rate = 0.0;
    Money amount = 0.0;  // the future sum (present value), the sum deposited (future value)
    int frequency = finance::FREQ_MONTHLY;  // compounding
    FirstDate start;
};

struct SingleSumResult {
    Periods periods;
    Money presentValue = 0.0;  // unrounded; the table's opening balance
    Money futureValue = 0.0;
    Money interest = 0.0;  // future value − present value
    Percent rate = 0.0;    // as entered
    double years = 0.0;
    double months = 0.0;
    FirstDate start;
};

// amount / (1 + i)^n (amount itself without interest). Refused (REJ_INPUTS) with an empty
// term, a zero amount or a rate above 99, and a dated table past the year 9999
// (REJ_DATES_TOO_LATE). A term shorter than one period leaves the amount as it is.
Outcome<SingleSumResult> presentValueOfSum(const SingleSumInput& in);
// amount × (1 + i)^n. Refused as presentValueOfSum.
Outcome<SingleSumResult> futureValueOfSum(const SingleSumInput& in);

// The table: each period's interest on the balance, starting from the present value.
Schedule scheduleOf(const SingleSumResult& r);

}  // namespace model
