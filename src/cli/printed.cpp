/*
 * Turns a table or the comparison chart into plain text. Tables whose first row is an entry row
 * get fixed-width columns from entryTable. Every other table is replayed row by row into a
 * LaidOutSink that is built from its view's layout and feeds a PrintedTableSink writing into a
 * string. replayTable is also the path any caller uses to send a table to its own sink.
 */
#include "cli/printed.h"

#include "calc/loan_compare.h"
#include "calc/table_views.h"
#include "report/csv_sink.h"
#include "report/row_sink.h"

namespace cli {

namespace {

// A table of entry rows that no printed layout has (cash flows): the row's period or date,
// then each value right-aligned under its column's heading.
std::string entryTable(const TableOutput& table) {
    const std::span<const catalog::Column> columns = table.columns->columns;
    // Pads on the left to the width. Text as wide as the width or wider still gets one space, so
    // cells never touch: "12.50" in width 16 gets 11 spaces.
    auto cell = [](std::string text, size_t width) {
        return std::string(text.size() < width ? width - text.size() : 1, ' ') + text;
    };
    std::vector<size_t> widths;
    for (const catalog::Column& c : columns)
        widths.push_back(std::max<size_t>(c.heading.size(), 14));
    std::string out = table.context.dated ? "Date      " : "Period";
    for (size_t c = 0; c < columns.size(); ++c)
        out += cell(std::string(columns[c].heading), widths[c] + 2);
    out += '\n';
    for (const model::Row& row : table.rows) {
        out += row.dated ? report::isoDateText(row.date) : cell(std::to_string(row.period), 6);
        // Stops at the fewer of the columns and the row's value count, so a short row leaves its
        // trailing columns empty.
        for (size_t c = 0; c < columns.size() && c < static_cast<size_t>(row.valueCount); ++c)
            out += cell(report::columnValue(columns[c], row.values[c]), widths[c] + 2);
        out += '\n';
    }
    return out;
}

}  // namespace

void replayTable(const TableOutput& table, report::RowSink& sink) {
    sink.begin(table.context);
    for (const model::Row& row : table.rows)
        if (!sink.row(row)) break;
}

std::string printedTable(const TableOutput& table) {
    // Only the first row decides the path, and an empty table takes the laid-out path.
    if (!table.rows.empty() && table.rows.front().kind == model::ROW_ENTRY)
        return entryTable(table);
    const report::TableLayout& layout = calc::tableViewOf(table.kind).layout;
    report::StringOut out;
    report::PrintedTableSink printed(layout, out);
    // The printed sink is the only line sink here, and the array must live as long as sink does.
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
