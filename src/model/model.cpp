#include "model/model.h"

namespace model {

namespace {

constexpr const char* kNoLines[] = {"*"};
constexpr const char* kInputLines[] = {"Input values not appropriate!   ",
                                       "All values must be non-zero.", "*"};
constexpr const char* kWithdrawalLines[] = {"Input values not appropriate!          ",
                                            "Duration of withdrawals and/or amount",
                                            "of withdrawals may not be zero.", "*"};

}  // namespace

const char* const* rejectionLines(Rejection why) {
    switch (why) {
        case REJ_INPUTS:
        case REJ_NO_PERIOD:
        case REJ_DATES_TOO_LATE:
            return kInputLines;
        case REJ_WITHDRAWAL_INPUTS:
        case REJ_WITHDRAWAL_NO_PERIOD:
        case REJ_WITHDRAWAL_DATES_TOO_LATE:
            return kWithdrawalLines;
        default:
            return kNoLines;
    }
}

int validFrequency(double value) {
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
    return (years == 0 && months == 0) || amount == 0 || rate > 99.0;
}

}  // namespace model
