// Table rows into a chart's data: one more sink of a table, beside CSV and JSON. What it
// takes from each row is the calculator's chart entry (catalog/charts.h): its series' columns
// and the x axis. Values are the table's, rounded to cents as the tables show them.
#pragma once

#include <span>

#include "catalog/catalog.h"
#include "catalog/charts.h"
#include "model/walk.h"
#include "report/chart.h"
#include "report/row_sink.h"

namespace report {

// Gathers points from rows of values in the table's column order.
class ChartBuilder {
  public:
    // choice: the index the plan's choosing input was given (AXIS_CHOSEN).
    ChartBuilder(const catalog::ChartPlan& plan, const catalog::Table& table, int choice = 0);
    // One row's values in column order; x is the row's years (AXIS_YEARS).
    void add(double years, std::span<const double> values);
    const ChartData& data() const { return data_; }
    ChartData& data() { return data_; }

  private:
    const catalog::ChartPlan& plan_;
    const catalog::Table& table_;
    int xColumn_ = -1;
    ChartData data_;
    std::vector<double> sums_;
};

// Period and sample rows as points against their years (count / periods a year); entry rows
// (a flow each) against their period, or for dated ones their days after the first / 365;
// subtotal and total rows are no points.
class ChartSink final : public RowSink {
  public:
    ChartSink(const catalog::ChartPlan& plan, const catalog::Table& table)
        : builder_(plan, table) {}
    void begin(const model::TableContext& ctx) override;
    bool row(const model::Row& row) override;
    ChartData& data() { return builder_.data(); }

  private:
    double entryTime(const model::Row& row);

    ChartBuilder builder_;
    int periodsPerYear_ = 12;
    bool dated_ = false;
    int32_t firstDay_ = 0;  // the first date's day number (dated tables)
};

}  // namespace report
