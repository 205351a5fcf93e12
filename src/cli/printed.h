// Tables and the comparison chart as the printed report lays them out, as text: no page
// breaks, no header or footer files.
#pragma once

#include <string>

#include "cli/document.h"
#include "report/row_sink.h"

namespace cli {

// Hands a table's rows to a sink as the walk handed them.
void replayTable(const TableOutput& table, report::RowSink& sink);

std::string printedTable(const TableOutput& table);
std::string printedChart(const ChartOutput& chart);

}  // namespace cli
