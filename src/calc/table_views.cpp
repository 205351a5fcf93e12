/*
 * Holds one TableView for each of the model's four kinds of table and hands them out by reference.
 * Calculators keep a pointer to theirs, as single_sum.cpp does through singleSumView(), while
 * tableViewOf picks one by model::ScheduleKind. The views differ in heading, count label, column
 * end positions, subtotal template and positions, total labels and paging. The loan and withdrawal
 * views use the default PagerLayout, and the deposit and single-sum views use kDepositPaging.
 */
#include "calc/table_views.h"

namespace calc {

namespace {

// Amounts end at line positions 26, 40, 58 and 76; the subtotals at 32 and 65.
const TableView kAmortizationView{.layout = {.heading = kAmortizationHeading,
                                             .ends = {26, 40, 58, 76},
                                             .subtotalTemplate = kLoanSubtotalTemplate,
                                             .subtotalScreenEnds = {32, 65},
                                             .subtotalLineEnds = {32, 65}},
                                  .paging = {}};

// Amounts end at 26, 40, 58 and 76; the subtotals at 33 and 68.
const TableView kWithdrawalView{.layout = {.heading = kWithdrawalHeading,
                                           .ends = {26, 40, 58, 76},
                                           .subtotalTemplate = kWithdrawalSubtotalTemplate,
                                           .subtotalScreenEnds = {33, 68},
                                           .subtotalLineEnds = {33, 68},
                                           .subtotalNewlines = 1},
                                .paging = {}};

// Amounts end at 30, 50 and 71; the subtotals at 33 and 67; the totals at column 33.
const TableView kDepositView{
    .layout = {.heading = kDepositHeading,
               .countLabel = report::kDepositNumber,
               .ends = {30, 50, 71},
               .subtotalTemplate = kDepositSubtotalTemplate,
               .subtotalScreenEnds = {33, 67},
               .subtotalLineEnds = {33, 67},
               .totalLabels = {"\n Total Deposits: ", "\n Total Interest: "}},
    .paging = kDepositPaging};

// Amounts end at 30, 50 and 71; the subtotal at 33; the total at column 33.
const TableView kSingleSumView{.layout = {.heading = kSingleSumHeading,
                                          .countLabel = report::kDepositNumber,
                                          .ends = {30, 50, 71},
                                          .subtotalTemplate = kSingleSumSubtotalTemplate,
                                          .subtotalScreenEnds = {33},
                                          .subtotalLineEnds = {33},
                                          .totalLabels = {"\n Total Interest: "}},
                               .paging = kDepositPaging};

}  // namespace

// Each accessor returns the same namespace-scope object every time, so a pointer taken from it
// stays valid for the rest of the run.
const TableView& amortizationView() {
    return kAmortizationView;
}

const TableView& withdrawalView() {
    return kWithdrawalView;
}

const TableView& depositView() {
    return kDepositView;
}

const TableView& singleSumView() {
    return kSingleSumView;
}

// Maps a kind to the view its table is laid out with; SCHED_SINGLE_SUM, for example, gives
// kSingleSumView.
const TableView& tableViewOf(model::ScheduleKind kind) {
    switch (kind) {
        case model::SCHED_WITHDRAWALS:
            return kWithdrawalView;
        case model::SCHED_DEPOSITS:
            return kDepositView;
        case model::SCHED_SINGLE_SUM:
            return kSingleSumView;
        // Any kind not listed above, the amortization kind included, falls back to the loan's
        // view.
        default:
            return kAmortizationView;
    }
}

}  // namespace calc
