/*
 * Lays out table rows as text. writeTable calls the sink's begin, then the walk hands it each row
 * through toSink, with the sink passed as untyped data. LaidOutSink builds the heading once and
 * lays each row into its single TableLine buffer, then hands heading and line to every LineSink; a
 * false from any of them stops the walk. PrintedTableSink turns those lines into report text
 * through a TextOut, either the report stream or a StringOut that builds the same lines in a
 * string. printedTableText joins these pieces into one string.
 */
#include "report/row_sink.h"

#include <algorithm>

#include "report/numtext.h"
#include "report/sink.h"

namespace report {

namespace {

// The report-side context of a table: its frequency and how its rows are labelled.
TableContext labelContext(const model::TableContext& ctx) {
    TableContext c;
    c.frequency = ctx.frequency;
    // Dated tables label rows with calendar dates; the others use period numbers.
    c.format = ctx.dated ? OF_CALENDAR_DATES : OF_PERIOD_NUMBERS;
    c.date = ctx.first;
    c.firstDay = ctx.first.day;
    return c;
}

// Hands the walk's rows to a sink.
bool toSink(void* sink, const model::Row& row) {
    // sink is the RowSink that writeTable passed to the walk, so this cast holds only for that
    // pointer.
    return static_cast<RowSink*>(sink)->row(row);
}

}  // namespace

std::string tableHeadingText(const TableLayout& layout, const model::TableContext& ctx) {
    return tableHeading(labelContext(ctx), layout.heading, layout.countLabel);
}

YearSubtotalLine subtotalOf(const TableLayout& layout, const model::Row& row) {
    YearSubtotalLine line;
    line.templateText = layout.subtotalTemplate;
    line.year = row.year;
    // The subtotal line has room for two amounts, and a negative count gives none.
    line.count = std::clamp(row.valueCount, 0, 2);
    for (int i = 0; i < line.count; ++i) {
        line.amounts[i] = row.values[i];
        line.screenEnds[i] = layout.subtotalScreenEnds[i];
        line.lineEnds[i] = layout.subtotalLineEnds[i];
    }
    line.reportColumn = layout.rowColumn;
    return line;
}

void rowLine(const TableLayout& layout, const model::Row& row, TableLine& line) {
    // Subtotal rows take the layout's template line; other rows start from a cleared line.
    if (row.kind == model::ROW_SUBTOTAL) {
        yearSubtotalText(subtotalOf(layout, row), line);
        return;
    }
    clearTableLine(line);
    const std::span<char> text(line.data(), kTableLineSize);
    writeRowLabel(text, row);
    const int count = std::clamp(row.valueCount, 0, model::kMaxRowValues);
    // Columns are filled from left to right, so each amount's room is measured against what
    // earlier columns wrote. The +1 puts the last digit at ends[j], since moneyIntoColumn ends its
    // text at pos − 1.
    for (int j = 0; j < count; ++j) moneyIntoColumn(row.values[j], text, layout.ends[j] + 1);
    cutTableLine(line, layout.lastPos);
}

bool writeTable(const model::Schedule& schedule, const model::TableContext& ctx,
                model::Sampling sampling, RowSink& sink) {
    sink.begin(ctx);
    return model::walkTable(schedule, ctx, sampling, toSink, &sink);
}

bool writeTable(const model::TableShape& shape, const model::TableContext& ctx,
                finance::PeriodCount n, finance::PeriodCount group, model::PeriodStep step,
                void* stepData, RowSink& sink) {
    sink.begin(ctx);
    return model::walkPeriods(shape, ctx, n, group, step, stepData, toSink, &sink);
}

void headingToAll(std::span<LineSink* const> sinks, const std::string& text) {
    for (LineSink* sink : sinks) sink->heading(text);
}

bool lineToAll(std::span<LineSink* const> sinks, const model::Row& row, const TableLine& text) {
    for (LineSink* sink : sinks)
        if (!sink->line(row, text)) return false;
    return true;
}

void LaidOutSink::begin(const model::TableContext& ctx) {
    headingToAll(sinks_, tableHeadingText(layout_, ctx));
}

bool LaidOutSink::row(const model::Row& row) {
    // A total row gets a blank line; PrintedTableSink writes totals from the row's values instead.
    if (row.kind == model::ROW_TOTAL)
        clearTableLine(line_);
    else
        rowLine(layout_, row, line_);
    return lineToAll(sinks_, row, line_);
}

// ---- Text out ---------------------------------------------------------------------------

void TextOut::literal(const char* s) {
    text(percentEscaped(s).c_str());
}

void ReportOut::toColumn(int c) {
    reportMoveToColumn(c);
}

void ReportOut::text(const char* s) {
    reportText(s);
}

void ReportOut::newline() {
    reportNewline();
}

void ReportOut::tableLine(int c, const char* s, int newlines) {
    reportTableLine(c, s, newlines);
}

void TextOut::tableLine(int c, const char* s, int newlines) {
    toColumn(c);
    text(s);
    for (int i = 0; i < newlines; ++i) newline();
}

void StringOut::put(char c) {
    out_ += c;
    // Only characters from blank to 0x7D move the column; any other character is stored without
    // moving it.
    if (c >= 0x20 && c <= 0x7D) ++column_;
}

void StringOut::toColumn(int c) {
    // As on a file, which cannot move left: the blanks are written in any case.
    if (c >= column_) c -= column_;
    // Starting at column 1, toColumn(5) writes five blanks and leaves the column at 6. Starting at
    // column 10, toColumn(3) writes four blanks.
    for (int i = 0; i <= c; ++i) put(' ');
}

void StringOut::text(const char* s) {
    if (!s) return;
    while (char c = *s++) {
        if (c == '\n' || c == '\r') {
            // LF, CR, CR LF and LF CR each end one line.
            const char other = c == '\n' ? '\r' : '\n';
            // A CR LF or LF CR pair counts as one line end, not two.
            if (*s == other) ++s;
            newline();
        } else if (c == '%') {
            // "%%" gives one "%"; "%" and the character after it are both dropped; a "%" at the
            // very end is dropped alone.
            if (*s == '%')
                put(*s++);
            else if (*s)
                ++s;  // a stray conversion: dropped with its character
        } else {
            put(c);
        }
    }
}

void StringOut::newline() {
    out_ += '\n';
    column_ = 1;
}

// ---- The printed table ------------------------------------------------------------------

void PrintedTableSink::heading(const std::string& text) {
    out_.toColumn(layout_.headingColumn);
    out_.text(text.c_str());
    out_.newline();
    out_.toColumn(layout_.headingColumn);
    out_.text(headingUnderline(text.c_str()).c_str());
    out_.newline();
}

bool PrintedTableSink::line(const model::Row& row, const TableLine& text) {
    if (row.kind == model::ROW_TOTAL) {
        // Each label begins with a line end, so each amount goes on its own line. The amount is
        // unsigned and ends at totalEnd.
        for (int i = 0; i < std::min(row.valueCount, 2); ++i) {
            if (!layout_.totalLabels[i]) continue;
            out_.text(layout_.totalLabels[i]);
            const std::string amount = reportMoneyText(row.values[i]);
            out_.toColumn(layout_.totalEnd - static_cast<int>(amount.size()));
            out_.text(amount.c_str());
        }
        return true;
    }
    if (row.kind == model::ROW_ENTRY) {
        out_.toColumn(layout_.rowColumn);
        // literal keeps any "%" in an entry's text, which text would otherwise treat as a
        // conversion.
        out_.literal(text.data());
        out_.newline();
        return true;
    }
    const bool subtotal = row.kind == model::ROW_SUBTOTAL;
    // The table's last subtotal gets a single newline; the others get the layout's count.
    const int newlines = subtotal && !row.last ? layout_.subtotalNewlines : 1;
    out_.tableLine(layout_.rowColumn, text.data(), newlines);
    return true;
}

std::string printedTableText(const TableLayout& layout, const model::Schedule& schedule,
                             const model::TableContext& ctx, model::Sampling sampling) {
    StringOut out;
    PrintedTableSink printed(layout, out);
    LineSink* const sinks[] = {&printed};
    LaidOutSink laidOut(layout, sinks);
    writeTable(schedule, ctx, sampling, laidOut);
    return out.str();
}

}  // namespace report
