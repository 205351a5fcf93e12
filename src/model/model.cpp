/*
 * Gives every model its shared pieces: the message lines for each rejection, the frequency
 * fallback, the conversion of a term and annual rate into periods, and the usual input check. Each
 * message list ends with an entry starting with "*", which is how its reader finds the end.
 */
#include "model/model.h"

namespace model {

namespace {

// The list for REJ_NONE and for any value not named in rejectionLines: just the end mark.
constexpr const char* kNoLines[] = {"*"};
constexpr const char* kInputLines[] = {"Input values not appropriate!   ",
                                       "All values must be non-zero.", "*"};
// The box is as wide as its first line: the blanks make room for the second.
constexpr const char* kNoPeriodLines[] = {"Input values not appropriate!         ",
                                          "The term is shorter than one period.", "*"};
constexpr const char* kDatesTooLateLines[] = {"Input values not appropriate!             ",
                                              "The table would end after the year 9999.", "*"};
constexpr const char* kNeverRepaidLines[] = {"Input values not appropriate!          ",
                                             "The payment would not repay the loan.", "*"};
constexpr const char* kWithdrawalLines[] = {"Input values not appropriate!          ",
                                            "Duration of withdrawals and/or amount",
                                            "of withdrawals may not be zero.", "*"};

}  // namespace

// The withdrawal rejections for a short term or late dates share the general texts; only a zero
// withdrawal input is worded apart.
const char* const* rejectionLines(Rejection why) {
    switch (why) {
        case REJ_INPUTS:
            return kInputLines;
        case REJ_WITHDRAWAL_INPUTS:
            return kWithdrawalLines;
        case REJ_NO_PERIOD:
        case REJ_WITHDRAWAL_NO_PERIOD:
            return kNoPeriodLines;
        case REJ_DATES_TOO_LATE:
        case REJ_WITHDRAWAL_DATES_TOO_LATE:
            return kDatesTooLateLines;
        case REJ_NEVER_REPAID:
            return kNeverRepaidLines;
        default:
            return kNoLines;
    }
}

int validFrequency(double value) {
    // The cast truncates toward zero, so a stored 3.9 is checked as 3.
    const int f = static_cast<int>(value);
    return finance::isValidFrequency(f) ? f : finance::FREQ_MONTHLY;
}

Periods periodsOf(int frequency, double years, double months, Percent rate) {
    Periods p;
    p.frequency = validFrequency(frequency);
    p.perYear = finance::periodsPerYear(p.frequency);
    p.n = finance::periodCount(finance::Term{years, months}, p.perYear);
    p.i = finance::periodRate(rate, p.perYear);
    return p;
}

bool termAmountRateRejected(double years, double months, Percent rate, Money amount) {
    // Only exact zeros and rates above 99 are refused; a negative amount or rate passes.
    return (years == 0 && months == 0) || amount == 0 || rate > 99.0;
}

}  // namespace model
