// What an installment loan's table adds up to, and extra principal every period: the same
// amortization table with the payment raised by the extra, ending as soon as the loan is
// repaid, its last payment only what is then owed.
#pragma once

#include "model/loan.h"
#include "model/walk.h"

namespace model {

// What a loan's table adds up to without extra principal: the number of payments, the
// "Total Interest" of the last row of the every-payment table, and the amount (rounded to
// cents, as shown) plus that interest.
struct LoanTotals {
    PeriodCount payments = 0;
    Money totalInterest = 0.0;
    Money totalPaid = 0.0;
};

// The totals of an accepted loanPayment or loanAmount result.
LoanTotals loanTotals(const LoanResult& loan);

struct ExtraPaymentPlan {
    Schedule schedule;  // the loan's table with payment + extra, cut to its payments
    Money extra = 0.0;
    PeriodCount payments = 0;     // payments until the loan is repaid
    Money lastPayment = 0.0;      // interest and what was owed before the last payment
    Money lastResidual = 0.0;     // what the last full payment would leave owed (< 0 overpaid)
    Money totalInterest = 0.0;    // with the extra
    Money interestWithout = 0.0;  // the same loan's table without the extra
    Money interestSaved = 0.0;    // interestWithout − totalInterest
};

// The plan for a loan's payment (an accepted loanPayment or loanAmount result) and an
// extra amount of principal paid with every payment. Both totals are the "Total Interest"
// of the last row of their tables, so the saving is exactly what the tables show.
ExtraPaymentPlan extraPaymentPlan(const LoanResult& loan, Money extra);

// Walks the plan's table as walkTable does; the row of the last payment (and the closing
// subtotal that holds it) shows only the principal that was still owed, and nothing owed.
std::vector<Row> extraPaymentRows(const ExtraPaymentPlan& plan, const TableContext& ctx,
                                  Sampling sampling);

}  // namespace model
