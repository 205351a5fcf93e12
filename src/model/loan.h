// Installment loans: the payment that repays a loan, or the loan that a payment repays.
#pragma once

#include "model/model.h"
#include "model/walk.h"

namespace model {

struct LoanInput {
    double years = 0.0;
    double months = 0.0;
    Percent rate = 0.0;   // annual percentage rate
    Money amount = 0.0;   // the loan (payment mode)
    Money payment = 0.0;  // the payment (loan-amount mode)
    int frequency = finance::FREQ_MONTHLY;
    FirstDate firstPayment;  // dated tables only
};

struct LoanResult {
    Periods periods;
    Money amount = 0.0;   // kept unrounded in loan-amount mode
    Money payment = 0.0;  // rounded to cents in payment mode
    double years = 0.0;   // the term as entered
    double months = 0.0;
};

// The payment, rounded to cents: amount / n without interest, else
// amount / ((1 − (1 + i)^−n) / i). Refused (REJ_INPUTS) with an empty term, a zero
// amount or a rate above 99; a term shorter than one period (REJ_NO_PERIOD) and a dated
// table past the year 9999 (REJ_DATES_TOO_LATE) likewise. So is a payment that would never
// repay the loan (REJ_NEVER_REPAID): rounded to cents it is no more than the first period's
// rounded interest (a long term at a high rate), or it rounds to 0 (a tiny amount over many
// periods), and the table would leave the whole amount owed at the end.
Outcome<LoanResult> loanPayment(const LoanInput& in);

// The loan that the payment repays, unrounded: n × payment without interest, else
// payment × (1 − (1 + i)^−n) / i. Refused as loanPayment, the payment in place of the
// amount; and likewise where the amount's first interest, rounded to cents, already equals
// the payment (REJ_NEVER_REPAID).
Outcome<LoanResult> loanAmount(const LoanInput& in);

// The amortization table: each period the interest on the amount owed (rounded to cents,
// 0 below half a cent), the principal the payment leaves after it, the amount owed.
Schedule scheduleOf(const LoanResult& r);

}  // namespace model
