// The columns of the period tables, by the model's kind of schedule, and of the loan
// comparison chart. Headings are the printed tables' words; ids are the headings in lower
// case with "_" for blanks.
#include "catalog/tables.h"

namespace catalog {

namespace {

// Column order is the printed order; the subtotal and total lists name columns by id and are
// resolved to positions by valueColumn.
constexpr Column kAmortizationColumns[] = {{"principal", "Principal"},
                                           {"interest", "Interest"},
                                           {"amount_owed", "Amount Owed"},
                                           {"total_interest", "Total Interest"}};
// Subtotal slots follow their own order, not the columns'. A subtotal row's value 0 is "interest",
// which valueColumn resolves to column 1, and value 1 is "principal", column 0.
constexpr std::string_view kAmortizationSubtotals[] = {"interest", "principal"};
constexpr std::string_view kAmortizationTotals[] = {"principal", "interest", "amount_owed",
                                                    "total_interest"};

constexpr Column kWithdrawalColumns[] = {{"withdrawals", "Withdrawals"},
                                         {"interest", "Interest"},
                                         {"act_balance", "Act Balance"},
                                         {"total_interest", "Total Interest"}};
constexpr std::string_view kWithdrawalSubtotals[] = {"interest", "withdrawals"};
constexpr std::string_view kWithdrawalTotals[] = {"withdrawals", "interest", "act_balance",
                                                  "total_interest"};

constexpr Column kDepositColumns[] = {
    {"deposits", "Deposits"}, {"interest", "Interest"}, {"balance", "Balance"}};
constexpr std::string_view kDepositSubtotals[] = {"interest", "deposits"};
constexpr std::string_view kDepositTotals[] = {"deposits", "interest", "balance"};

constexpr Column kSingleSumColumns[] = {
    {"interest", "Interest"}, {"balance", "Balance"}, {"total_interest", "Total Interest"}};
constexpr std::string_view kSingleSumSubtotals[] = {"interest"};
constexpr std::string_view kSingleSumTotals[] = {"interest", "balance", "total_interest"};

constexpr Column kComparisonColumns[] = {{"years", "Years"},
                                         {"rate", "Rate"},
                                         {"loan_amount", "Loan Amount"},
                                         {"payment", "Payment"},
                                         {"total_interest", "Total Interest"}};

// Unlike the other tables' columns, the discount factor column gives a third field.
constexpr Column kCashFlowColumns[] = {{"amount", "Amount"},
                                       {"discount_factor", "Discount Factor", 10},
                                       {"present_value", "Present Value"},
                                       {"cumulative_net", "Cumulative Net"},
                                       {"cumulative_pv", "Cumulative PV"}};

}  // namespace

constinit const Table kAmortizationTable = {kAmortizationColumns, kAmortizationSubtotals,
                                            kAmortizationTotals};
constinit const Table kWithdrawalTable = {kWithdrawalColumns, kWithdrawalSubtotals,
                                          kWithdrawalTotals};
constinit const Table kDepositTable = {kDepositColumns, kDepositSubtotals, kDepositTotals};
constinit const Table kSingleSumTable = {kSingleSumColumns, kSingleSumSubtotals, kSingleSumTotals};
// With no subtotal or total ids, valueColumn returns -1 for every subtotal or total row of these
// two tables.
constinit const Table kComparisonTable = {kComparisonColumns, {}, {}};
constinit const Table kCashFlowTable = {kCashFlowColumns, {}, {}};

// Maps a row's value slot to a column index, or -1 if it has none. For other rows the slot is the
// column itself and is only range-checked: slot 4 of the four amortization columns gives -1. For
// subtotal and total rows the slot picks an id, whose column position is returned.
int valueColumn(const Table& table, model::RowKind row, int value) {
    if (row != model::ROW_SUBTOTAL && row != model::ROW_TOTAL)
        return value >= 0 && value < static_cast<int>(table.columns.size()) ? value : -1;
    const std::span<const std::string_view> ids =
        row == model::ROW_SUBTOTAL ? table.subtotals : table.totals;
    // Out-of-range slots are rejected before indexing ids; for example, slot 2 of the amortization
    // subtotals gives -1 because that list holds two ids.
    if (value < 0 || value >= static_cast<int>(ids.size())) return -1;
    // The search is linear and returns the first column carrying the id. An id that names no
    // column falls through to -1.
    for (size_t c = 0; c < table.columns.size(); ++c)
        if (table.columns[c].id == ids[static_cast<size_t>(value)]) return static_cast<int>(c);
    return -1;
}

}  // namespace catalog
