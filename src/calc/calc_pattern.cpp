/*
 * Provides the shared pieces of calculator screens: the framed screen with its centred title and
 * bottom prompt, real-valued forms, a scrolling table pager, and the lines of a printed plan
 * summary. Forms use the hook set built here, which connects them to the report layer's number
 * texts, finance::PlanDate dates and the program-wide FrequencyChoice. A table runs as beginTable,
 * then drawTableRow for each row, with pauseIfPageFull after each row on the screen, and
 * finishTable at the end. While printing, rows that scroll by are held in the pager's ring and
 * drawn by flushTableRows before a pause, before scrollSubtotalRows, or when the pager is
 * destroyed.
 */
#include "calc/calc_pattern.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <string>

#include "calc/frequency_menus.h"
#include "config/color_scheme.h"
#include "config/config.h"
#include "finance/frequency.h"
#include "report/numtext.h"
#include "report/sink.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/value_text.h"

namespace calc {

namespace {

using config::color;

// Plain functions rather than lambdas with captures, so that they fit the hook's function-pointer
// fields.
std::string formNumberText(double x, int decimals) {
    return report::fixedText(x, decimals);
}

std::string formAmountText(double x) {
    return report::moneyText(x);
}

// The form hands dates over as void*; this hook and storePlanDate need it to point at a
// finance::PlanDate.
void readPlanDate(const void* date, tui::DateParts& out) {
    const auto* d = static_cast<const finance::PlanDate*>(date);
    out.month = d->month;
    out.day = d->day;
    out.year = d->year;
}

// Each part is cast to int16_t before it is stored. The finished date is then passed to
// finance::dateFromDayMonth.
void storePlanDate(void* date, const tui::DateParts& in) {
    auto* d = static_cast<finance::PlanDate*>(date);
    d->month = static_cast<int16_t>(in.month);
    d->day = static_cast<int16_t>(in.day);
    d->year = static_cast<int16_t>(in.year);
    finance::dateFromDayMonth(*d);
}

// These accessors read and write the one program-wide FrequencyChoice. Both form hooks therefore
// share a single selection across all calculators.
int tableFrequency() {
    return frequencyChoice().tableFrequency;
}
void setTableFrequency(int frequency) {
    frequencyChoice().tableFrequency = frequency;
}
int compounding() {
    return frequencyChoice().compounding;
}
void setCompounding(int frequency) {
    frequencyChoice().compounding = frequency;
}

// Every form made by makeForm keeps this object's address.
const tui::FormHooks kFormHooks = {
    .numberText = formNumberText,
    .amountText = formAmountText,
    .readDate = readPlanDate,
    .storeDate = storePlanDate,
    .monthLength = finance::daysInMonth,
    .payFrequency = {&kSelectFrequencyMenu, tableFrequency, setTableFrequency},
    .compounding = {&kCompoundingMenu, compounding, setCompounding},
};

}  // namespace

// Indexed by output-menu entry, so the order must follow the menu's entries.
const OutputAction kStandardOutputActions[6] = {OUT_SCREEN_EVERY,  OUT_SCREEN_YEARLY,
                                                OUT_PRINT_EVERY,   OUT_PRINT_YEARLY,
                                                OUT_CHANGE_INPUTS, OUT_RETURN};

// ---- Screen -----------------------------------------------------------------------------

uint8_t titleAttr() {
    // Keeps the background (high four bits) of the Output Text attribute and forces the foreground
    // to 0x0F. For example, 0x1E becomes 0x1F.
    return static_cast<uint8_t>((color(config::CLR_OUTPUT_TEXT) & 0xF0) | 0x0F);
}

void showCalculatorPrompt() {
    // 80 cells plus the terminator; "%-80s" pads the prompt to the full row, so nothing from an
    // earlier prompt stays visible.
    char line[81];
    std::snprintf(line, sizeof line, "%-80s",
                  " F1:Help  F2:Change Setup   Select Function: Position bar (\x18\x19) and press "
                  "ENTER  ");
    tui::PutText(24, 0, color(config::CLR_BOTTOM_PROMPT), line);
}

void showEditPrompt() {
    tui::PutText(24, 0, color(config::CLR_BOTTOM_PROMPT), kEditPrompt);
}

void drawCalculatorScreen(const char* title, int dividerRow) {
    const uint8_t background = color(config::CLR_OUTPUT_BACKGROUND);
    tui::ClearScreen(background);
    tui::DrawFrame(0, 0, 24, 79, background, tui::FRAME_SINGLE);
    report::drawDivider(dividerRow, 0, 79, 2);
    const int length = static_cast<int>(std::strlen(title));
    // Centring on column 39: a 20-character title starts at column 29.
    tui::PutText(0, 39 - length / 2, titleAttr(), title);
    showCalculatorPrompt();
}

void writeLabels(int row, int col, const char* const* lines) {
    tui::SetCursor(row, col);
    tui::WriteLines(lines, color(config::CLR_OUTPUT_TEXT));
}

void clearTableArea() {
    tui::FillRect(10, 1, 13, 77, color(config::CLR_OUTPUT_BACKGROUND));
}

void showComputing() {
    clearTableArea();
    const int length = static_cast<int>(std::strlen(kComputingText));
    // Bit 0x80 of the attribute is what makes this text blink.
    tui::PutText(12, 39 - length / 2, static_cast<uint8_t>(color(config::CLR_OUTPUT_TEXT) | 0x80),
                 kComputingText);
}

int rejectInputs(const char* const* lines) {
    tui::MessageBox(lines, tui::MSG_ERROR);
    clearTableArea();
    return -1;
}

void moneyEndingAt(int row, int end, finance::Money x, uint8_t attr) {
    tui::PutValueEndingAt(row, end, attr, report::moneyText(x));
}

void showTwoDigits(int row, int col, double value, uint8_t attr) {
    tui::PutRun(row, col, ' ', attr, 2);
    char text[24];
    // The cast to long drops the fraction toward zero, so 7.9 shows as " 7". A value of 100 or
    // more, or of -10 or less, gives three characters, more than the two blanked cells.
    std::snprintf(text, sizeof text, "%2ld", static_cast<long>(value));
    tui::PutText(row, col, attr, text);
}

void showTwoDigits(const tui::FormField& field, double value, uint8_t attr) {
    showTwoDigits(field.row, field.col, value, attr);
}

// ---- Inputs -----------------------------------------------------------------------------

bool termAmountRateRejected(double years, double months, double rate, double amount) {
    return model::termAmountRateRejected(years, months, rate, amount);
}

int validFrequency(double value) {
    return model::validFrequency(value);
}

// ---- Forms ------------------------------------------------------------------------------

const tui::FormHooks& formHooks() {
    return kFormHooks;
}

// The form keeps the pointers to fields, values and extras, not copies, so those arrays must live
// as long as the form.
tui::Form makeForm(const tui::FormField* fields, int count, double* values,
                   const tui::FieldExtra* extras, tui::FieldChanged compute) {
    tui::Form form;
    form.fields = fields;
    form.count = count;
    form.stride = count + 1;
    form.mode = tui::FM_REAL;
    form.values.reals = values;
    form.extras = extras;
    form.changed = compute;
    form.colors = config::formColors();
    form.hooks = &kFormHooks;
    return form;
}

// ---- Tables -----------------------------------------------------------------------------

void beginTable(TablePager& pager, const PagerLayout& layout) {
    // Resetting the pager clears rowsWritten, scrolling and pending from any earlier table. Rows
    // an earlier table still held are dropped undrawn, because the table area is cleared just
    // below.
    pager = TablePager{};
    pager.layout = layout;
    pager.format = report::outputFormat();
    clearTableArea();
    tui::SetCursor(8, 2);
}

bool outputFormatChanged(const TablePager& pager) {
    return report::outputFormat() != pager.format;
}

namespace {

// With the default layout (rows 10 to 21) this is 12.
int areaRows(const PagerLayout& l) {
    return l.lastRow - l.firstRow + 1;
}

// One row on the screen from the layout's column, in Output Text colour.
void drawRow(const PagerLayout& l, int row, const report::TableLine& line) {
    tui::PutText(row, l.column, color(config::CLR_OUTPUT_TEXT), line.data());
}

void scrollRows(const PagerLayout& l) {
    tui::ScrollUp(l.firstRow, 1, l.scrollBottom, 78, color(config::CLR_OUTPUT_BACKGROUND));
}

// The row written age rows before the newest one that the pager holds.
const report::TableLine& heldRow(const TablePager& pager, int age) {
    // held is a ring of kMaxRows entries, and the newest row sits at (rowsWritten - 1) % kMaxRows.
    // With 30 rows written, age 2 reads index 27 % 25 = 2. Callers keep age below pending, so the
    // index never goes negative.
    const int index = (pager.rowsWritten - 1 - age) % TablePager::kMaxRows;
    return pager.held[static_cast<size_t>(index)];
}

}  // namespace

TablePager::~TablePager() {
    // Held rows still reach the screen when a table routine returns without an explicit flush.
    flushTableRows(*this);
}

void flushTableRows(TablePager& pager) {
    if (pager.pending == 0) return;
    const PagerLayout& l = pager.layout;
    // The height of the scrolling region, which can extend below lastRow.
    const int height = l.scrollBottom - l.firstRow + 1;
    // With the default height 12 and 40 pending rows, rows 10 to 21 are blanked. The 12 newest
    // rows are then drawn, the newest on row 21.
    if (pager.pending >= height) {
        // Every row that stood in the area has scrolled out: the newest rows fill it up to
        // lastRow, and the rows below lastRow are blank.
        const uint8_t background = color(config::CLR_OUTPUT_BACKGROUND);
        for (int r = l.firstRow; r <= l.scrollBottom; ++r) tui::PutRun(r, 1, ' ', background, 78);
        for (int age = 0; age < areaRows(l); ++age)
            drawRow(l, l.lastRow - age, heldRow(pager, age));
    } else {
        // Fewer pending rows than the height: the scrolls are replayed oldest first. With 3
        // pending rows, ages 2, 1 and 0 each scroll the area and land on lastRow.
        for (int age = pager.pending - 1; age >= 0; --age) {
            scrollRows(l);
            drawRow(l, l.lastRow, heldRow(pager, age));
        }
    }
    pager.pending = 0;
}

void drawTableRow(TablePager& pager, const report::TableLine& line, bool printing) {
    const PagerLayout& l = pager.layout;
    assert(std::strlen(line.data()) <= static_cast<size_t>(std::max(l.lastPos + 1, 0)));
    // Until the area is full, each row goes directly below the one before it.
    int row = l.firstRow + pager.rowsWritten;
    // Once set, scrolling stays on, whether set here or by a pause, so every later row lands on
    // lastRow after a scroll.
    if (pager.scrolling || pager.rowsWritten >= areaRows(l)) {
        pager.scrolling = true;
        row = l.lastRow;
    }
    // A "%" would be shown differently by screenText (it reads the text as a format), so
    // such a row is drawn at once like every row of a screen table.
    const bool holdable = l.scrollBottom - l.firstRow < TablePager::kMaxRows &&
                          std::strchr(line.data(), '%') == nullptr;
    // Rows that fill the empty area at the start are always drawn immediately; only rows that
    // would scroll are held.
    if (pager.scrolling && printing && holdable) {
        // Printing: the row goes to the screen when flushed.
        pager.held[static_cast<size_t>(pager.rowsWritten % TablePager::kMaxRows)] = line;
        ++pager.pending;
        // The cursor still moves to the row's place, so the line change below leaves it where it
        // would be after drawing.
        tui::SetCursor(row, l.column);
    } else {
        // Held rows are flushed first, so they scroll in before this row and the rows keep their
        // order.
        flushTableRows(pager);
        if (pager.scrolling) scrollRows(l);
        tui::SetCursor(row, l.column);
        report::screenText(line.data(), color(config::CLR_OUTPUT_TEXT));
    }
    tui::SetCursor(tui::CursorRow() + 1, 0);
    ++pager.rowsWritten;
    ++pager.rowsOnPage;
}

bool pauseIfPageFull(TablePager& pager, bool lastRow) {
    // No pause after the table's last row, or while fewer than rowsPerPage rows (12 by default)
    // stand on the page.
    if (lastRow || pager.rowsOnPage < pager.layout.rowsPerPage) return true;
    // The screen is brought up to date before waiting, so the user sees every row written so far.
    flushTableRows(pager);
    const uint8_t prompt = color(config::CLR_BOTTOM_PROMPT);
    tui::PutText(24, pager.layout.pauseColumn, prompt, pager.layout.pausePrompt);
    bool extended = false;
    const int key = tui::ReadKey(tui::KF_ALL, &extended);
    if (pager.layout.blankPromptAfterKey) tui::PutRun(24, 0, ' ', prompt, 80);
    pager.rowsOnPage = 0;
    // After a pause the next row always scrolls in on lastRow, even if the area had not filled
    // yet.
    pager.scrolling = true;
    // Only a plain ESC stops the table; an extended key whose code equals ESC's continues.
    return extended || key != tui::KC_ESC;
}

void scrollSubtotalRows(TablePager& pager) {
    flushTableRows(pager);
    // Rows 22 and 23 lie below the default table area (rows 10 to 21).
    tui::ScrollUp(22, 1, 23, 78, color(config::CLR_OUTPUT_BACKGROUND));
}

void finishTable(TableEnd end, bool printing) {
    // A cancelled table or one stopped by a format change skips both the report's finish and the
    // key wait.
    if (end == TABLE_COMPLETE) {
        if (printing) {
            report::finishReport();
        } else {
            // Keys typed while the table was being computed would otherwise skip this prompt at
            // once.
            tui::DiscardTypeAhead();
            tui::PutText(24, 28, color(config::CLR_BOTTOM_PROMPT), kOptionMenuPrompt);
            tui::WaitKey();
        }
    }
    // A stopped table leaves the continue prompt behind; the bottom prompt replaces it so
    // that the output menu does not sit under a request to press a key.
    showCalculatorPrompt();
    // The report is flushed for every ending while printing, after the prompt has been redrawn.
    if (printing) report::flushReport();
}

// ---- Printing ---------------------------------------------------------------------------

void printBanner(const char* banner) {
    report::reportNewline();
    report::reportText(banner);
    report::reportNewline();
}

void printSummaryMoney(const char* label, finance::Money x, int extra) {
    report::reportText(kSummaryIndent);
    report::reportText(label);
    // A label of 20 characters, an amount 10 wide and extra 5 give column 35.
    const int column = static_cast<int>(std::strlen(label)) + report::moneyWidth(x) + extra;
    report::moneyToReport(x, column);
}

void printSummaryAmount(const char* label, finance::Money x) {
    printSummaryMoney(label, x, 5);
    report::reportNewline();
}

void printTermLine(const char* label, int frequency, double years, double months,
                   finance::PeriodCount n) {
    report::reportText(label);
    if (frequency == finance::FREQ_BI_WEEKLY || frequency == finance::FREQ_WEEKLY) {
        // The periods in whole years and weeks: a Bi-Weekly period covers two weeks, and
        // the years come from the periods too, so that a term entered as 18 months is
        // printed as 1 year and 26 weeks, as the table's labels count it.
        const unsigned perYear = static_cast<unsigned>(finance::periodsPerYear(frequency));
        // The 52 weeks divided by the periods per year. For Weekly (52 periods), n = 60 prints 1
        // year and 8 weeks.
        const unsigned weeksPerPeriod = 52u / perYear;
        report::reportPrintf("%3u Years,  %u Weeks", n / perYear, (n % perYear) * weeksPerPeriod);
    } else {
        // The entered years and months are cut to whole numbers through long before the unsigned
        // conversion.
        report::reportPrintf("%3u Years,  %u Months",
                             static_cast<unsigned>(static_cast<long>(years)),
                             static_cast<unsigned>(static_cast<long>(months)));
    }
    report::reportNewline();
}

void printPercentLine(const char* label, double percent, const char* format, bool blankBelowTen) {
    report::reportText(label);
    // The extra blank lines up a one-digit percentage with two-digit ones.
    if (blankBelowTen && percent < 10) report::reportText(" ");
    report::reportPrintf(format, percent);
    report::reportText("%%");
    report::reportNewline();
}

}  // namespace calc
