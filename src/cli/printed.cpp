#include "cli/printed.h"

#include "calc/loan_compare.h"
#include "calc/table_views.h"
#include "report/row_sink.h"

namespace cli {

namespace {

// A line the printed report takes literally, as text that StringOut reads as reportText
// does ("%%" for each "%").
std::string literal(const char* line) {
    std::string out;
    for (const char* c = line; *c; ++c) {
        if (*c == '%') out += '%';
        out += *c;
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
    const int column = report::TableLayout{}.headingColumn;
    report::StringOut out;
    for (const std::string& heading : {std::string(calc::kComparisonHeading),
                                       report::headingUnderline(calc::kComparisonHeading)}) {
        out.toColumn(column);
        out.text(literal(heading.c_str()).c_str());
        out.newline();
    }
    for (const model::ComparisonRow& r : chart.rows) {
        report::TableLine line;
        calc::comparisonRow(line, r.years, r.rate, r.amount, r.payment, r.totalInterest);
        out.toColumn(column);
        out.text(literal(line.data()).c_str());
        out.newline();
    }
    return out.str();
}

}  // namespace cli
