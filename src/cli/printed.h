// Tables and the comparison chart as the printed report lays them out, as text: no page
// breaks, no header or footer files.
#pragma once

#include <string>

#include "cli/document.h"

namespace cli {

std::string printedTable(const TableOutput& table);
std::string printedChart(const ChartOutput& chart);

}  // namespace cli
