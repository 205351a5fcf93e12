// Installment loans: the payment that repays a loan ("Compute Loan Payments") or the loan
// that a payment repays ("Compute Loan Amount"). Both modes share one input record, one
// screen and one amortization table; they differ in which money field is the result.
#pragma once

#include <array>

#include "calc/calc_pattern.h"
#include "finance/dates.h"
#include "finance/frequency.h"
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
    LF_FIRST_DATE = 6,  // kept in firstPaymentDate; its value slot is unused
    kLoanFieldCount = 7,
};

// The loan inputs, one record for the whole run, shared by both modes; the values stay
// from one use to the next. The member values are the start values (the first payment
// date becomes today's date at start-up, setLoanStartValues).
struct LoanInput {
    std::array<double, kLoanFieldCount> values = {1.0,   0.0, 12.0, 1000.0, finance::FREQ_MONTHLY,
                                                  100.0, 0.0};
    finance::PlanDate firstPaymentDate{};
};

enum LoanMode : int {
    LOAN_COMPUTE_PAYMENT = 0,
    LOAN_COMPUTE_AMOUNT = 1,
};

// What the last accepted computation derived; the tables and the summary use these.
struct LoanResults {
    int frequency = finance::FREQ_MONTHLY;
    int periodsPerYear = 12;      // P
    finance::PeriodCount n = 0;   // number of payments
    finance::Rate i = 0.0;        // period rate
    finance::Money amount = 0.0;  // not rounded in loan-amount mode
    finance::Money payment = 0.0;
    double years = 0.0;  // the term as entered
    double months = 0.0;
};

struct LoanState {
    LoanInput input;
    LoanMode mode = LOAN_COMPUTE_PAYMENT;
    LoanResults results;
};

LoanState& loanState();
// Everything back to the program-start state, the first payment date today.
void resetLoanState();
// The start values of the inputs (start-up): 1 year 0 months, 12 %, 1,000.00, Monthly,
// payment 100.00, first payment today.
void setLoanStartValues();

// Main-menu entries 0 and 1.
void runLoanPayment();
void runLoanAmount();

// The pieces of the calculator, for tests and for the calculators built on them.
extern const tui::MenuDef kLoanOutputMenu;
// The amortization table's column heading.
inline constexpr const char* kAmortizationHeading =
    "Yr  Mo  Pmt#     Principal      Interest       Amount Owed    Total Interest";
// The year subtotal template of the amortization table.
inline constexpr const char* kLoanSubtotalTemplate =
    "1981 Interest:                       Principal:                ";

// The definition runCalculator uses for the current mode.
const CalculatorDef& loanCalculator();
// The form of the current mode and OutputFormat (7 fields with dates, 6 without).
tui::Form loanForm();
// Writes the form labels (with or without dates, by the OutputFormat) from row 2.
void drawLoanLabels();
// The compute step (also the form's recompute action; the field index is ignored).
int computeLoan(int field);
// The plan summary at the head of a printed table.
void printLoanSummary();
// The "Term of Loan" line of a printed summary after indent, with its line end: the years
// and months as entered, or for Bi-Weekly and Weekly payments the n payments in whole
// years and the weeks of the payments left over.
void printTermOfLoan(const char* indent, int frequency, double years, double months,
                     finance::PeriodCount n);
// The "Interest Rate (APR)" line of a printed summary after indent: the annual rate in
// percent with three decimals, then the line end.
void printAprLine(const char* indent, double percent);
// The amortization table: a row per payment or yearly samples, printed as well or not.
TableEnd runAmortizationTable(const TableRun& run);

}  // namespace calc
