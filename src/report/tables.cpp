#include "report/tables.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "config/color_scheme.h"
#include "config/config.h"
#include "finance/frequency.h"
#include "model/walk.h"
#include "report/numtext.h"
#include "report/sink.h"
#include "tui/screen.h"

namespace report {

namespace {

using finance::PeriodCount;

// The longest heading taken, and the label columns a heading starts with.
constexpr size_t kMaxHeading = 83;
constexpr size_t kLabelColumns = 12;

// Frame characters that mark a single-lined frame edge: vertical, left tee, and the
// single-to-double left tee.
constexpr uint8_t kSingleEdges[] = {0xB3, 0xC3, 0xC6};

void putInLine(std::span<char> line, int pos, const char* text) {
    for (size_t i = 0; text[i] != '\0'; ++i) {
        const long at = pos + static_cast<long>(i);
        if (at >= 0 && at < static_cast<long>(line.size())) line[static_cast<size_t>(at)] = text[i];
    }
}

// The digits of v < 10,000 from p on, from digit pairs; returns how many.
int smallDigits(char* p, unsigned v) {
    if (v < 10) {
        *p = static_cast<char>('0' + v);
        return 1;
    }
    if (v < 100) {
        std::memcpy(p, kDigitPairs + 2 * v, 2);
        return 2;
    }
    if (v < 1000) {
        *p = static_cast<char>('0' + v / 100);
        std::memcpy(p + 1, kDigitPairs + 2 * (v % 100), 2);
        return 3;
    }
    std::memcpy(p, kDigitPairs + 2 * (v / 100), 2);
    std::memcpy(p + 2, kDigitPairs + 2 * (v % 100), 2);
    return 4;
}

// A count left-aligned at pos followed by width + 1 blanks, as labelNumber writes a whole
// number; done here with integer digits because tables write three of them per row.
void putCount(std::span<char> line, int pos, PeriodCount value, int width) {
    // At most five digits and, as the label widths are at most four, five blanks; the
    // blanks are copied in one piece.
    char text[16];
    int n = value < 10000 ? smallDigits(text, value)
                          : static_cast<int>(std::to_chars(text, text + 5, value).ptr - text);
    std::memcpy(text + n, "        ", 8);
    n += std::clamp(width + 1, 0, 8);
    if (pos >= 0 && static_cast<size_t>(pos) + static_cast<size_t>(n) <= line.size()) {
        std::memcpy(line.data() + pos, text, static_cast<size_t>(n));
        return;
    }
    for (int i = 0; i < n; ++i) {
        const long at = pos + static_cast<long>(i);
        if (at >= 0 && at < static_cast<long>(line.size())) line[static_cast<size_t>(at)] = text[i];
    }
}

bool isWeekly(int frequency) {
    return frequency == finance::FREQ_BI_WEEKLY || frequency == finance::FREQ_WEEKLY;
}

}  // namespace

OutputFormat outputFormat() {
    return config::setupConfig().outputFormat == 0 ? OF_PERIOD_NUMBERS : OF_CALENDAR_DATES;
}

bool showsDates() {
    return outputFormat() == OF_CALENDAR_DATES;
}

void clearTableLine(TableLine& line) {
    std::fill(line.begin(), line.end() - 1, ' ');
    line.back() = '\0';
}

void cutTableLine(TableLine& line, int lastPos) {
    const int end = std::clamp(lastPos + 1, 0, kTableLineSize);
    line[static_cast<size_t>(end)] = '\0';
}

TableContext tableContext(int frequency, const finance::PlanDate& firstDate) {
    TableContext ctx;
    ctx.frequency = frequency;
    ctx.format = outputFormat();
    ctx.date = firstDate;
    ctx.firstDay = firstDate.day;
    return ctx;
}

void advanceTableDate(TableContext& ctx, PeriodCount k) {
    finance::advancePlanDate(ctx.frequency, ctx.date, k, ctx.firstDay);
}

std::string headingLabelColumns(const TableContext& ctx, const char* countLabel) {
    if (ctx.showsDates()) return "Year Mon Day";
    char text[kLabelColumns + 1];
    std::snprintf(text, sizeof text, "%s%-4.4s", isWeekly(ctx.frequency) ? "Yr  Wk  " : "Yr  Mo  ",
                  countLabel ? countLabel : "");
    return text;
}

void underlineOf(const char* heading, char* out, size_t size) {
    if (size == 0) return;
    const size_t n = std::min(std::strlen(heading), size - 1);
    for (size_t i = 0; i < n; ++i) out[i] = heading[i] == ' ' ? ' ' : '-';
    // A single blank between two dashes joins them; the dashes looked at are those made
    // from the heading's own characters.
    for (size_t i = 1; i + 1 < n; ++i) {
        if (heading[i] == ' ' && heading[i - 1] != ' ' && heading[i + 1] != ' ') out[i] = '-';
    }
    out[n] = '\0';
}

std::string tableHeading(const TableContext& ctx, const char* heading, const char* countLabel) {
    char text[kMaxHeading + 1];
    std::snprintf(text, sizeof text, "%-12s", heading ? heading : "");
    std::memcpy(text, headingLabelColumns(ctx, countLabel).data(), kLabelColumns);
    return text;
}

std::string headingUnderline(const char* heading) {
    char text[kMaxHeading + 1];
    std::snprintf(text, sizeof text, "%s", heading ? heading : "");
    char underline[kMaxHeading + 1];
    underlineOf(text, underline, sizeof underline);
    return underline;
}

void drawColumnHeading(const char* heading) {
    char text[kMaxHeading + 1];
    std::snprintf(text, sizeof text, "%s", heading ? heading : "");
    const uint8_t title = config::color(config::CLR_OUTPUT_TITLE);
    const int row = tui::CursorRow();
    const int col = tui::CursorCol();
    screenText(text, title);
    tui::SetCursor(row + 1, col);
    screenText(headingUnderline(text).c_str(), title);
}

void writeRowLabel(std::span<char> line, const model::Row& row) {
    if (!row.dated) {
        const auto year = static_cast<PeriodCount>(row.year);
        const auto period = static_cast<PeriodCount>(row.period);
        // The usual label, built in one block: each count's trailing blanks reach the next
        // count, so the three cover position 1 to the last count's last blank without a gap,
        // and the block holds what the three writes below leave there.
        if (year < 1000 && period < 1000 && row.count < 10000 && line.size() >= 20) {
            char block[24];
            std::memset(block, ' ', sizeof block);
            smallDigits(block, year);
            smallDigits(block + 4, period);
            const size_t size = 9 + static_cast<size_t>(smallDigits(block + 9, row.count)) + 5;
            // 15 to 18 bytes as three pieces of eight that overlap.
            const size_t middle = std::min<size_t>(8, size - 8);
            std::memcpy(line.data() + 1, block, 8);
            std::memcpy(line.data() + 1 + middle, block + middle, 8);
            std::memcpy(line.data() + 1 + size - 8, block + size - 8, 8);
            return;
        }
        putCount(line, 1, year, 3);
        putCount(line, 5, period, 3);
        putCount(line, 10, row.count, 4);
        return;
    }
    char year[8] = {};  // "%04u" of the year, from digit pairs
    const unsigned y = static_cast<unsigned>(row.date.year) % 10000u;
    std::memcpy(year, kDigitPairs + 2 * (y / 100), 2);
    std::memcpy(year + 2, kDigitPairs + 2 * (y % 100), 2);
    putInLine(line, 1, year);
    char month[4] = {};
    std::memcpy(month, row.date.monthAbbrev, 3);
    putInLine(line, 6, month);
    putCount(line, 10, static_cast<PeriodCount>(row.date.day), 2);
}

void writePeriodLabel(const TableContext& ctx, std::span<char> line, PeriodCount p) {
    model::Row row;
    const auto perYear = static_cast<PeriodCount>(finance::periodsPerYear(ctx.frequency));
    row.count = static_cast<PeriodCount>(p + 1);
    row.year = p / perYear + 1;
    row.period = model::periodOfYear(ctx.frequency, p);
    if (ctx.showsDates()) {
        row.dated = true;
        row.date = ctx.date;
        row.date.day = static_cast<int16_t>(
            std::min<int>(ctx.date.day, finance::daysInMonth(ctx.date.month, ctx.date.year)));
    }
    writeRowLabel(line, row);
}

void fillMoneyRow(const TableContext& ctx, TableLine& line, PeriodCount p,
                  std::span<const int> ends, std::span<const finance::Money> amounts) {
    clearTableLine(line);
    const std::span<char> text(line.data(), kTableLineSize);
    writePeriodLabel(ctx, text, p);
    const size_t count = std::min(ends.size(), amounts.size());
    for (size_t j = 0; j < count; ++j) moneyIntoColumn(amounts[j], text, ends[j] + 1);
}

void drawDivider(int row, int left, int right, int style) {
    const int cell = tui::GetCell(row, left);
    const uint8_t ch = static_cast<uint8_t>(cell & 0xFF);
    const uint8_t attr = static_cast<uint8_t>(cell >> 8);
    const bool single =
        std::find(std::begin(kSingleEdges), std::end(kSingleEdges), ch) != std::end(kSingleEdges);
    const bool odd = (style & 1) != 0;
    uint8_t leftEnd, rightEnd, rule;
    if (single) {
        leftEnd = odd ? 0xC3 : 0xC6;
        rightEnd = odd ? 0xB4 : 0xB5;
    } else {
        leftEnd = odd ? 0xC7 : 0xCC;
        rightEnd = odd ? 0xB6 : 0xB9;
    }
    rule = odd ? 0xC4 : 0xCD;
    for (int c = left + 1; c <= right - 1; ++c) tui::PutCell(row, c, attr, rule);
    tui::PutCell(row, left, attr, leftEnd);
    tui::PutCell(row, right, attr, rightEnd);
}

void yearSubtotalText(const YearSubtotalLine& subtotal, TableLine& line) {
    clearTableLine(line);
    const char* templ = subtotal.templateText ? subtotal.templateText : "";
    int last = std::min<int>(static_cast<int>(std::strlen(templ)), kTableLineSize) - 1;
    putInLine(std::span<char>(line.data(), kTableLineSize), 0, templ);
    char year[8];
    std::snprintf(year, sizeof year, "%4u", static_cast<unsigned>(subtotal.year) % 10000u);
    putInLine(std::span<char>(line.data(), kTableLineSize), 0, year);
    const int count = std::clamp(subtotal.count, 0, 2);
    for (int i = 0; i < count; ++i) {
        const int end = std::min(subtotal.lineEnds[i], kTableLineSize - 1);
        moneyIntoColumn(subtotal.amounts[i], std::span<char>(line.data(), kTableLineSize), end + 1);
        last = std::max(last, end);
    }
    cutTableLine(line, last);
}

void drawYearSubtotal(const YearSubtotalLine& subtotal) {
    // The screen copy: template and year in Output Title colour, the amounts in Output
    // Values colour, placed by their screen columns.
    char templ[kTableLineSize + 1];
    std::snprintf(templ, sizeof templ, "%s", subtotal.templateText ? subtotal.templateText : "");
    char year[8];
    std::snprintf(year, sizeof year, "%4u", static_cast<unsigned>(subtotal.year) % 10000u);
    std::memcpy(templ, year, std::min<size_t>(4, std::strlen(templ)));
    tui::PutText(subtotal.screenRow, subtotal.screenCol, config::color(config::CLR_OUTPUT_TITLE),
                 templ);
    const uint8_t values = config::color(config::CLR_OUTPUT_VALUES);
    // The row as it stands, so that an amount wider than its room is made to fit as in the
    // printed line (moneyIntoColumn) instead of covering the template or the amount before.
    TableLine row;
    clearTableLine(row);
    const std::span<char> cells(row.data(), kTableLineSize);
    putInLine(cells, subtotal.screenCol, templ);
    const int count = std::clamp(subtotal.count, 0, 2);
    for (int i = 0; i < count; ++i) {
        const int end = subtotal.screenEnds[i];
        const std::string text = moneyTextForColumn(subtotal.amounts[i], cells, end + 1);
        putInLine(cells, end + 1 - static_cast<int>(text.size()), text.c_str());
        tui::PutTextEndingAt(subtotal.screenRow, end, values, text);
    }
}

}  // namespace report
