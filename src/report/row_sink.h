// Table rows through sinks. The period walk (model/walk.h) yields row records; a sink
// decides where they go: the screen pager, the printed report (VALMOR.PRN or a port), or a
// text or data writer. A table is one walk handed to one sink, so a calculator never asks
// where its rows end up. The screen and the printed report show the same laid-out lines:
// they are line sinks behind one LaidOutSink, which lays each row out once.
//
// The printed layout is the one text form of a table: a heading with its dashed underline,
// rows with the period label from position 1 and the amounts ending at fixed positions,
// calendar subtotal lines and total lines. PrintedTableSink writes it through a TextOut:
// the report stream (ReportOut) or a string (StringOut), byte for byte the same lines.
#pragma once

#include <array>
#include <span>
#include <string>

#include "model/walk.h"
#include "report/tables.h"

namespace report {

// How a table's rows are laid out as text.
struct TableLayout {
    const char* heading = "";  // its first 12 characters are replaced by the label columns
    const char* countLabel = kPaymentNumber;       // "Pmt#" or "Dep#"
    std::array<int, model::kMaxRowValues> ends{};  // line position of each amount's last digit
    int lastPos = 76;                              // rows are cut after this line position
    // Calendar subtotals: the template (beginning with "1981", replaced by the year), the
    // amounts' last columns on the screen (row 23) and in the line, and the newlines after
    // each subtotal but the table's last (one).
    const char* subtotalTemplate = "";
    std::array<int, 2> subtotalScreenEnds{};
    std::array<int, 2> subtotalLineEnds{};
    int subtotalNewlines = 2;
    // Total rows: each amount after its label (which begins with a line end), ending at
    // column totalEnd.
    std::array<const char*, 2> totalLabels{};
    int totalEnd = 33;
    int headingColumn = 2;  // report column of the heading and its underline
    int rowColumn = 1;      // report column of rows and subtotals
};

// The heading with its label columns ("Yr  Mo  Pmt#", "Yr  Wk  Dep#", "Year Mon Day").
std::string tableHeadingText(const TableLayout& layout, const model::TableContext& ctx);
// The label of a period or sample row from position 1 (see writePeriodLabel).
void writeRowLabel(std::span<char> line, const model::Row& row);
// A period, sample or subtotal row as its printed line (cut after lastPos for period and
// sample rows; a subtotal line as yearSubtotalText makes it).
void rowLine(const TableLayout& layout, const model::Row& row, TableLine& line);
// The subtotal line of a subtotal row.
YearSubtotalLine subtotalOf(const TableLayout& layout, const model::Row& row);

// Where rows go.
class RowSink {
  public:
    virtual ~RowSink() = default;
    // Before the first row: the heading.
    virtual void begin(const model::TableContext& ctx) = 0;
    // One row; false stops the table.
    virtual bool row(const model::Row& row) = 0;
};

// Walks the schedule's table into the sink: begin, then the rows. Returns true when every
// row was taken, false when the sink stopped the table.
bool writeTable(const model::Schedule& schedule, const model::TableContext& ctx,
                model::Sampling sampling, RowSink& sink);
// The same for a table of any shape (model::walkPeriods).
bool writeTable(const model::TableShape& shape, const model::TableContext& ctx,
                finance::PeriodCount n, finance::PeriodCount group, model::PeriodStep step,
                void* stepData, RowSink& sink);

// Sinks that show a table as the laid-out text lines: the screen pager and the printed
// report show the same lines, so a row is laid out once for all of them (LaidOutSink).
class LineSink {
  public:
    virtual ~LineSink() = default;
    // Before the first row: the heading with its label columns.
    virtual void heading(const std::string& text) = 0;
    // One row with its line (rowLine; blank for a total row); false stops the table.
    virtual bool line(const model::Row& row, const TableLine& text) = 0;
};

// The heading to each line sink in turn.
void headingToAll(std::span<LineSink* const> sinks, const std::string& text);
// A laid-out line to each line sink in turn; a sink that stops the table stops it for all
// (false).
bool lineToAll(std::span<LineSink* const> sinks, const model::Row& row, const TableLine& text);

// Rows laid out once and handed to each line sink in turn; a sink that stops the table
// stops it for all.
class LaidOutSink final : public RowSink {
  public:
    LaidOutSink(const TableLayout& layout, std::span<LineSink* const> sinks)
        : layout_(layout), sinks_(sinks) {}
    void begin(const model::TableContext& ctx) override;
    bool row(const model::Row& row) override;

  private:
    const TableLayout& layout_;
    std::span<LineSink* const> sinks_;
    TableLine line_{};
};

// Text written at report columns, line by line.
class TextOut {
  public:
    virtual ~TextOut() = default;
    // Moves to column c as the report does (blanks; never to the left on a file).
    virtual void toColumn(int c) = 0;
    // A text as reportText takes it ("%%" is one "%").
    virtual void text(const char* s) = 0;
    virtual void newline() = 0;
    // A laid-out table line (printable, no "%") at column c, then `newlines` line ends.
    virtual void tableLine(int c, const char* s, int newlines);
    // A text whose "%" signs are literal.
    void literal(const char* s);
};

// The report stream: page keeping, margins and the port or VALMOR.PRN.
class ReportOut : public TextOut {
  public:
    void toColumn(int c) override;
    void text(const char* s) override;
    void newline() override;
    void tableLine(int c, const char* s, int newlines) override;
};

// A string holding the lines as the report file would hold them without page keeping,
// each ended by "\n".
class StringOut : public TextOut {
  public:
    void toColumn(int c) override;
    void text(const char* s) override;
    void newline() override;
    const std::string& str() const { return out_; }

  private:
    void put(char c);
    std::string out_;
    int column_ = 1;
};

// The table as the printed report lays it out: the heading and its underline, the rows,
// the subtotal lines (the table's last followed by one newline, the others by the layout's
// count), the total lines, and entry rows as their literal text.
class PrintedTableSink final : public LineSink {
  public:
    PrintedTableSink(const TableLayout& layout, TextOut& out) : layout_(layout), out_(out) {}
    void heading(const std::string& text) override;
    bool line(const model::Row& row, const TableLine& text) override;

  private:
    const TableLayout& layout_;
    TextOut& out_;
};

// A schedule's table as the printed report lays it out, in a string (StringOut).
std::string printedTableText(const TableLayout& layout, const model::Schedule& schedule,
                             const model::TableContext& ctx, model::Sampling sampling);

// ---- Tables of records ------------------------------------------------------------------
//
// A table that no period walk makes (the loan comparison chart, the lists of a retirement
// plan) is a list of records of its own type, made by a pure function; its sinks take the
// records one by one, and the same records can go to the screen, the printed report or a
// data writer.

template <class Record>
class RecordSink {
  public:
    virtual ~RecordSink() = default;
    // Before the first record.
    virtual void begin() {}
    // One record; false stops the table.
    virtual bool record(const Record& r) = 0;
};

// Hands the records to the sink: begin, then each in order. Returns true when every record
// was taken, false when the sink stopped the table.
template <class Record>
bool writeRecords(std::span<const Record> records, RecordSink<Record>& sink) {
    sink.begin();
    for (const Record& r : records)
        if (!sink.record(r)) return false;
    return true;
}

// Records laid out once, as the table's own function makes their lines, and handed to
// each line sink in turn as entry rows (ROW_ENTRY, numbered from 1) under the heading; a
// sink that stops the table stops it for all.
template <class Record>
class LaidOutRecords final : public RecordSink<Record> {
  public:
    using Layout = void (*)(const Record& r, TableLine& line);
    LaidOutRecords(const char* heading, Layout layout, std::span<LineSink* const> sinks)
        : heading_(heading), layout_(layout), sinks_(sinks) {}
    void begin() override { headingToAll(sinks_, heading_); }
    bool record(const Record& r) override {
        layout_(r, line_);
        entry_.count++;
        return lineToAll(sinks_, entry_, line_);
    }

  private:
    std::string heading_;
    Layout layout_;
    std::span<LineSink* const> sinks_;
    TableLine line_{};
    model::Row entry_{.kind = model::ROW_ENTRY};
};

// Records laid out by `layout` as the printed report prints them under the heading, at the
// report column of headingColumn, in a string (StringOut).
template <class Record>
std::string printedRecordsText(const char* heading, typename LaidOutRecords<Record>::Layout layout,
                               std::span<const Record> records, int column) {
    TableLayout at;
    at.headingColumn = column;
    at.rowColumn = column;
    StringOut out;
    PrintedTableSink printed(at, out);
    LineSink* const sinks[] = {&printed};
    LaidOutRecords<Record> laidOut(heading, layout, sinks);
    writeRecords(records, laidOut);
    return out.str();
}

}  // namespace report
