// Installment loans: the payment that repays a loan ("Compute Loan Payments") or the loan
// that a payment repays ("Compute Loan Amount"). Both modes share one state, one screen and
// one amortization table; they differ in which money field is the result.
#pragma once

#include "calc/driver.h"
#include "calc/output_menus.h"
#include "finance/kernel.h"

namespace calc {

// The form's fields, in form order; the index is also the value slot.
enum LoanField : int {
    LF_YEARS = 0,
    LF_MONTHS = 1,
    LF_RATE = 2,        // annual percentage rate
    LF_AMOUNT = 3,      // input in payment mode, result in loan-amount mode
    LF_FREQUENCY = 4,   // a Frequency index held as a real
    LF_PAYMENT = 5,     // result in payment mode, input in loan-amount mode
    LF_FIRST_DATE = 6,  // kept in the state's date; its value slot is unused
    kLoanFieldCount = 7,
};

// Main-menu entries 0 and 1. The start values (program start): 1 year 0 months, 12 %,
// 1,000.00, Monthly, payment 100.00, the first payment today.
extern const Calculator kLoanPayment;
extern const Calculator kLoanAmount;

}  // namespace calc
