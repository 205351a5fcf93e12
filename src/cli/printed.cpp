#include "cli/printed.h"

#include "calc/loan_compare.h"
#include "calc/table_views.h"
#include "report/row_sink.h"

namespace cli {

void replayTable(const TableOutput& table, report::RowSink& sink) {
    sink.begin(table.context);
    for (const model::Row& row : table.rows)
        if (!sink.row(row)) break;
}

std::string printedTable(const TableOutput& table) {
    const report::TableLayout& layout = calc::tableViewOf(table.kind).layout;
    report::StringOut out;
    report::PrintedTableSink printed(layout, out);
    report::LineSink* const lines[] = {&printed};
    report::LaidOutSink sink(layout, lines);
    replayTable(table, sink);
    return out.str();
}

std::string printedChart(const ChartOutput& chart) {
    // The chart stands where the printed report puts table headings.
    return report::printedRecordsText<model::ComparisonRow>(calc::kComparisonHeading,
                                                            calc::comparisonLine, chart.rows,
                                                            report::TableLayout{}.headingColumn);
}

}  // namespace cli
