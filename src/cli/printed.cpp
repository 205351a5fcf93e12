#include "cli/printed.h"

namespace cli {

std::string printedTable(const TableOutput&) {
    return "";
}

std::string printedChart(const ChartOutput&) {
    return "";
}

}  // namespace cli
