// What a calculator's chart plots, as data of its catalog entry: the series (a table column,
// a column summed so far, or one column less another) with their legends, against years or
// against a column that an input chooses (the loan comparison plots against what varies).
// The chart is drawn from the table's rows by a sink like any other (report/chart.h).
#pragma once

#include <span>
#include <string_view>

#include "catalog/catalog.h"

namespace catalog {

// How a series takes its value from a row.
enum SeriesKind : int {
    SERIES_COLUMN = 0,   // the column's value
    SERIES_RUNNING_SUM,  // the column's values summed up to the row
    SERIES_DIFFERENCE,   // the column's value less the `less` column's
};

struct Series {
    std::string_view column;  // a column id of the entry's table
    std::string_view legend;  // "Balance owed"
    SeriesKind kind = SERIES_COLUMN;
    std::string_view less = {};  // SERIES_DIFFERENCE: the column taken away
};

// What the x axis holds.
enum ChartAxis : int {
    AXIS_YEARS = 0,  // the row's period in years from the start (period rows)
    AXIS_CHOSEN,     // a column of the table, the one the `choice` input picks from `columns`
};

struct ChartPlan {
    std::span<const Series> series;
    ChartAxis x = AXIS_YEARS;
    std::string_view choice = {};                 // AXIS_CHOSEN: the input that picks
    std::span<const std::string_view> columns{};  // AXIS_CHOSEN: a column id per choice
    // The columns of the chart's rows where the entry has no table of its own (the
    // retirement plan's funds year by year); null: the entry's table.
    const Table* rows = nullptr;
};

// The charts of the tables' calculators.
extern const ChartPlan kLoanChart;        // balance owed, interest paid so far
extern const ChartPlan kDepositChart;     // balance, deposits so far
extern const ChartPlan kSingleSumChart;   // balance, the sum deposited
extern const ChartPlan kWithdrawalChart;  // balance left
extern const ChartPlan kComparisonChart;  // payment against what varies
extern const ChartPlan kRetirementChart;  // the plan's funds, year by year
extern const ChartPlan kCashFlowChart;    // cumulative net and present value, flow by flow

// The column of that id in the table (-1: none).
int columnIndex(const Table& table, std::string_view id);

}  // namespace catalog
