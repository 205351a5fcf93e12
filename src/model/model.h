// The calculators' computations without a screen: what every model shares. A model turns
// an input record into a result or a rejection; nothing here draws, reads a key or keeps
// state between calls.
//
// Inputs are plain numbers as a user gives them: a term of years and months, an annual
// rate in percent, amounts in dollars, a frequency index (finance::Frequency) and, for a
// table labelled with calendar dates, the date of its first period.
#pragma once

#include <optional>

#include "finance/dates.h"
#include "finance/frequency.h"
#include "finance/kernel.h"

namespace model {

using finance::Money;
using finance::Percent;
using finance::PeriodCount;
using finance::Rate;

// Why a model refused its inputs. Each names the message box text the calculators show
// (rejectionLines); the withdrawal calculators word a zero input differently, and say why
// for a term without a period or dates past 9999 in the same words as the others.
enum Rejection : int {
    REJ_NONE = 0,
    REJ_INPUTS = 1,             // term empty, amount 0 or rate above 99
    REJ_NO_PERIOD = 2,          // a term shorter than one period
    REJ_DATES_TOO_LATE = 3,     // a dated table would end after the year 9999
    REJ_WITHDRAWAL_INPUTS = 4,  // the same three reasons, in the withdrawal calculators' words
    REJ_WITHDRAWAL_NO_PERIOD = 5,
    REJ_WITHDRAWAL_DATES_TOO_LATE = 6,
    REJ_NEVER_REPAID = 7,  // a loan's payment no more than its first period's interest
};

// The message box lines of a rejection, a list ended by an entry beginning with "*"
// (empty, just the end mark, for REJ_NONE).
const char* const* rejectionLines(Rejection why);

// A model's answer: the result when rejection is REJ_NONE, else only the rejection.
template <class Result>
struct Outcome {
    Rejection rejection = REJ_NONE;
    Result result{};

    bool accepted() const { return rejection == REJ_NONE; }
};

// A term with its frequency turned into periods.
struct Periods {
    int frequency = finance::FREQ_MONTHLY;
    int perYear = 12;   // P
    PeriodCount n = 0;  // N
    Rate i = 0.0;       // the period rate, 0 when the rate is 0
};

// A frequency index as given (a form holds it as a real): Monthly when it is not 0 to 6.
int validFrequency(double value);

// The periods of a term of years and months at an annual rate in percent:
// n = trunc((months / 12 + years) × P), i = rate / (100 P).
Periods periodsOf(int frequency, double years, double months, Percent rate);

// The usual input check: refused when the term is empty (years and months both 0), the
// amount is 0, or the annual rate is above 99 (99 itself and 0 are accepted).
bool termAmountRateRejected(double years, double months, Percent rate, Money amount);

// The first date of a table labelled with calendar dates; none for period numbers.
using FirstDate = std::optional<finance::PlanDate>;

}  // namespace model
