/*
 * Turns walked table rows into ChartData. ChartSink records the table's frequency and first date
 * in begin, then for each period, sample or entry row works out an x in years or periods and
 * passes the row's values to ChartBuilder.add, which appends one x and one y per series. The
 * builder's x column is fixed at construction from the plan's chosen column. Running sums carry
 * across add calls in sums_, so rows must arrive in table order.
 */
#include "report/chart_sink.h"

#include <cmath>

#include "finance/frequency.h"
#include "finance/kernel.h"
#include "model/cash_flows.h"

namespace report {

namespace {

// A value as the tables show it: its size rounded to cents, the sign kept (plainAmount).
double tableCents(double x) {
    // copysign puts the sign back on nonzero values, and adding 0.0 turns a negative zero into a
    // plain zero, so a tiny negative amount charts as 0.
    return std::copysign(finance::roundToCents(std::fabs(x)), x) + 0.0;
}

}  // namespace

ChartBuilder::ChartBuilder(const catalog::ChartPlan& plan, const catalog::Table& table, int choice)
    : plan_(plan), table_(table), sums_(plan.series.size()) {
    // A choice out of range leaves xColumn_ at -1, so add falls back to the row's years.
    if (plan.x == catalog::AXIS_CHOSEN && choice >= 0 &&
        choice < static_cast<int>(plan.columns.size())) {
        const std::string_view id = plan.columns[static_cast<size_t>(choice)];
        xColumn_ = catalog::columnIndex(table, id);
        // Every column but years and rate counts as money, and years keeps UNIT_YEARS.
        const bool money = id != "years" && id != "rate";
        data_.xUnit = money ? UNIT_MONEY : id == "rate" ? UNIT_PERCENT : UNIT_YEARS;
        data_.xLabel = std::string(table.columns[static_cast<size_t>(xColumn_)].heading);
    }
    for (const catalog::Series& s : plan.series)
        data_.series.push_back({std::string(s.legend), {}});
}

void ChartBuilder::add(double years, std::span<const double> values) {
    auto valueOf = [&](std::string_view id) {
        const int c = catalog::columnIndex(table_, id);
        return c >= 0 && c < static_cast<int>(values.size())
                   ? tableCents(values[static_cast<size_t>(c)])
                   : 0.0;
    };
    data_.x.push_back(xColumn_ >= 0 && xColumn_ < static_cast<int>(values.size())
                          ? tableCents(values[static_cast<size_t>(xColumn_)])
                          : years);
    for (size_t i = 0; i < plan_.series.size(); ++i) {
        const catalog::Series& s = plan_.series[i];
        double y = valueOf(s.column);
        // The total is rounded after each addition so it stays in table cents, and sums_ holds one
        // total per series from row to row.
        if (s.kind == catalog::SERIES_RUNNING_SUM) y = sums_[i] = tableCents(sums_[i] + y);
        // Both sides are already rounded by valueOf before the subtraction.
        if (s.kind == catalog::SERIES_DIFFERENCE) y = tableCents(y - valueOf(s.less));
        data_.series[i].y.push_back(y);
    }
}

namespace {

int32_t dayOf(const finance::PlanDate& date) {
    return model::dayNumber(date.year, date.month, date.day);
}

}  // namespace

void ChartSink::begin(const model::TableContext& ctx) {
    periodsPerYear_ = finance::periodsPerYear(ctx.frequency);
    dated_ = ctx.dated;
    if (dated_) firstDay_ = dayOf(ctx.first);
}

double ChartSink::entryTime(const model::Row& row) {
    // Dated entries measure days since the first date over 365, so 730 days give 2.0. Any other
    // entry falls back to its period number and relabels the axis.
    if (dated_ && row.dated) return (dayOf(row.date) - firstDay_) / 365.0;
    builder_.data().xLabel = "Periods";
    return row.period;
}

bool ChartSink::row(const model::Row& row) {
    double x = 0;
    if (row.kind == model::ROW_ENTRY)
        x = entryTime(row);
    else if (row.kind == model::ROW_PERIOD || row.kind == model::ROW_SAMPLE)
        x = static_cast<double>(row.count) / periodsPerYear_;
    else
        return true;
    builder_.add(x,
                 std::span<const double>(row.values.data(), static_cast<size_t>(row.valueCount)));
    return true;
}

}  // namespace report
