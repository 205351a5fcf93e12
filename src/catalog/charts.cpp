// The series each table's calculators plot.
#include "catalog/charts.h"

namespace catalog {

namespace {

constexpr Series kLoanSeries[] = {
    {"amount_owed", "Balance owed"},
    {"total_interest", "Interest paid so far"},
};
constexpr Series kDepositSeries[] = {
    {"balance", "Balance"},
    {"deposits", "Deposits so far", SERIES_RUNNING_SUM},
};
// A single sum is all deposited at the start: the balance less the interest it has earned.
constexpr Series kSingleSumSeries[] = {
    {"balance", "Balance"},
    {"balance", "Deposits so far", SERIES_DIFFERENCE, "total_interest"},
};
constexpr Series kWithdrawalSeries[] = {{"act_balance", "Balance left"}};
constexpr Series kComparisonSeries[] = {{"payment", "Payment"}};
// In the order of the comparison's "vary" words: duration, rate, amount.
constexpr std::string_view kComparisonX[] = {"years", "rate", "loan_amount"};
// The retirement plan's funds at each year through accumulation and withdrawal.
constexpr Column kFundsColumns[] = {{"funds", "Funds"}};
constinit const Table kFundsTable = {kFundsColumns, {}, {}};
constexpr Series kRetirementSeries[] = {{"funds", "Funds"}};
constexpr Series kCashFlowSeries[] = {
    {"cumulative_net", "Cumulative net"},
    {"cumulative_pv", "Cumulative present value"},
};

}  // namespace

constinit const ChartPlan kLoanChart = {kLoanSeries};
constinit const ChartPlan kDepositChart = {kDepositSeries};
constinit const ChartPlan kSingleSumChart = {kSingleSumSeries};
constinit const ChartPlan kWithdrawalChart = {kWithdrawalSeries};
constinit const ChartPlan kComparisonChart = {kComparisonSeries, AXIS_CHOSEN, "vary", kComparisonX};
constinit const ChartPlan kCashFlowChart = {kCashFlowSeries};
constinit const ChartPlan kRetirementChart = {kRetirementSeries, AXIS_YEARS, {}, {}, &kFundsTable};

int columnIndex(const Table& table, std::string_view id) {
    for (size_t c = 0; c < table.columns.size(); ++c)
        if (table.columns[c].id == id) return static_cast<int>(c);
    return -1;
}

}  // namespace catalog
