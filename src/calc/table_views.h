// The text layouts and paging of the schedule tables by the model's kind of table: the
// calculators' descriptions point at them, and whatever writes such a table outside its
// calculator (the command-line calculators) finds them by kind.
#pragma once

#include "calc/schedule.h"
#include "model/walk.h"

namespace calc {

// Column headings (their first 12 characters are the label columns) and year subtotal
// templates (beginning with "1981", replaced by the year).
inline constexpr const char* kAmortizationHeading =
    "Yr  Mo  Pmt#     Principal      Interest       Amount Owed    Total Interest";
inline constexpr const char* kLoanSubtotalTemplate =
    "1981 Interest:                       Principal:                ";
inline constexpr const char* kWithdrawalHeading =
    "Yr  Mo  Pmt#   Withdrawals      Interest       Act Balance    Total Interest";
inline constexpr const char* kWithdrawalSubtotalTemplate =
    "1981 Interest:                       Withdrawals:                ";
inline constexpr const char* kDepositHeading =
    "Yr  Mo  Dep#          Deposits            Interest              Balance";
inline constexpr const char* kDepositSubtotalTemplate =
    "1981 Interest:                       Deposits:                ";
inline constexpr const char* kSingleSumHeading =
    "Yr  Mo  Dep#          Interest             Balance       Total Interest";
inline constexpr const char* kSingleSumSubtotalTemplate = "1981 Interest:                      ";

// A loan's payments: principal, interest, amount owed, total interest; subtotals of
// interest and principal.
const TableView& amortizationView();
// Withdrawals: the withdrawal, its interest, the balance, total interest; subtotals of
// interest and withdrawals, each followed by one newline.
const TableView& withdrawalView();
// Deposits at the start of each period: deposits, interest, balance; subtotals of interest
// and deposits; a printed table that runs to its end is followed by its totals.
const TableView& depositView();
// A single sum growing: interest, balance, total interest; subtotals of interest; a printed
// table is followed by its total interest.
const TableView& singleSumView();

// The view of a kind of table.
const TableView& tableViewOf(model::ScheduleKind kind);

}  // namespace calc
