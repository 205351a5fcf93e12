/*
 * Formats table rows as CSV text. Amounts go through plainAmount or fixedText by their column's
 * decimals, dates through isoDateText, and every field through appendField's quoting. CsvSink
 * appends to the caller's string: a heading line in begin, then one line per row with three label
 * fields, one field per table column and a final kind marker.
 */
#include "report/csv_sink.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "report/numtext.h"

namespace report {

std::string plainAmount(finance::Money x) {
    if (!std::isfinite(x)) return "";
    // An amount that rounds to no cents has no sign: -0.004 is "0.00", as on the screen.
    const finance::Money cents = finance::roundToCents(std::fabs(x));
    const std::string digits = fixedText(cents, 2);
    return std::signbit(x) && cents != 0 ? "-" + digits : digits;
}

std::string isoDateText(const finance::PlanDate& date) {
    const int last = finance::daysInMonth(date.month, date.year);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month,
                  date.day > last ? last : date.day);
    return text;
}

namespace {

bool needsQuotes(std::string_view text) {
    // A leading or trailing blank forces quotes, as does any comma, quote, CR or LF inside.
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) return true;
    for (char c : text)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    return false;
}

void appendField(std::string& out, std::string_view text) {
    if (!needsQuotes(text)) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        // Each inner quote is doubled: a"b is written as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string columnValue(const catalog::Column& column, double x) {
    // Two-decimal columns and every non-finite value go through plainAmount, so NaN gives an empty
    // field whatever the column's decimals.
    if (column.decimals == 2 || !std::isfinite(x)) return plainAmount(x);
    return fixedText(x, column.decimals);
}

std::string csvField(std::string_view text) {
    std::string out;
    appendField(out, text);
    return out;
}

void appendCsvLine(std::string& out, std::span<const std::string> fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        appendField(out, fields[i]);
    }
    out += "\r\n";
}

void CsvSink::begin(const model::TableContext& ctx) {
    std::vector<std::string> heading = {"Year", ctx.dated ? "Date" : "Period", "Count"};
    for (const catalog::Column& c : table_.columns) heading.emplace_back(c.heading);
    heading.push_back("Subtotal");
    appendCsvLine(out_, heading);
}

bool CsvSink::row(const model::Row& row) {
    const size_t labels = 3;
    std::vector<std::string> fields(labels + table_.columns.size() + 1);
    const bool sums = row.kind == model::ROW_SUBTOTAL || row.kind == model::ROW_TOTAL;
    // The totals line leaves Year empty. A subtotal shows row.year, and dated ordinary rows show
    // their date's year.
    if (row.kind != model::ROW_TOTAL)
        fields[0] = std::to_string(row.dated && !sums ? row.date.year : row.year);
    // Subtotal and total lines leave Date or Period and Count empty.
    if (!sums) {
        fields[1] = row.dated ? isoDateText(row.date) : std::to_string(row.period);
        fields[2] = std::to_string(row.count);
    }
    for (int v = 0; v < row.valueCount; ++v) {
        // valueColumn maps the row's v-th value to a table column by row kind. A negative result
        // means the value gets no field and its cell stays empty.
        const int c = catalog::valueColumn(table_, row.kind, v);
        if (c >= 0)
            fields[labels + static_cast<size_t>(c)] = columnValue(
                table_.columns[static_cast<size_t>(c)], row.values[static_cast<size_t>(v)]);
    }
    if (row.kind == model::ROW_SUBTOTAL) fields.back() = "subtotal";
    if (row.kind == model::ROW_TOTAL) fields.back() = "total";
    appendCsvLine(out_, fields);
    return true;
}

}  // namespace report
