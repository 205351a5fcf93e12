// The chart of a calculator's rows (--chart, --format svg).
#pragma once

#include <optional>

#include "catalog/evaluate.h"
#include "cli/document.h"
#include "report/chart.h"

namespace cli {

// True when the command asks for the chart (--chart, --format svg) of a calculator that has
// one.
bool wantsChart(const ParsedCommand& command);

// The chart's title: the calculator and the inputs given ("Loan Amortization (compute
// payments): years 30, rate 6.5, amount 250000").
std::string chartTitle(const ParsedCommand& command);

// The chart the calculator's entry describes, of the evaluation's table or comparison rows
// (every period), titled with the calculator and the inputs given; none for a calculator
// without a chart.
std::optional<report::ChartData> chartOf(const ParsedCommand& command,
                                         const catalog::Evaluation& evaluation);

}  // namespace cli
