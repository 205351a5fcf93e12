// The calculator pattern: the pieces every calculator screen is built from. The form
// calculators are descriptions run by the driver (calc/driver.h); calculators with a flow of
// their own (the loan comparison, the retirement planner) use the pieces one by one:
// drawCalculatorScreen, makeForm, the TablePager (rows 10 to 21 with scrolling, a continue
// prompt after every page on the screen, the stop on an OutputFormat change), finishTable
// and the plan summary's lines.
#pragma once

#include <array>
#include <cstdint>

#include "finance/frequency.h"
#include "finance/kernel.h"
#include "model/model.h"
#include "report/tables.h"
#include "tui/forms.h"
#include "tui/menu.h"

namespace calc {

// ---- Fixed texts ------------------------------------------------------------------------

inline constexpr const char* kComputingText = "Computing Results, please wait ... ";
inline constexpr const char* kEditPrompt =
    "     Use cursor keys to select a value to change, ESC when done with changes    ";
inline constexpr const char* kContinuePrompt =
    "Press any key to continue ...   Press ESC to cancel  ... ";
inline constexpr const char* kOptionMenuPrompt =
    "Press any key for option menu ...                        ";

// ---- Screen -----------------------------------------------------------------------------

// Output Text colour with a bright white foreground: the calculators' titles.
uint8_t titleAttr();

// The calculator bottom prompt on row 24, in Screen Bottom Prompt colour.
void showCalculatorPrompt();
// The editing prompt of "Change Input Values" on row 24.
void showEditPrompt();

// The row of the divider between a calculator's form (rows 1 to 6) and its table area
// (rows 8 to 23).
inline constexpr int kCalculatorDividerRow = 7;

// Screen set-up: the whole screen cleared in Output Background colour with a single frame,
// the double divider across dividerRow, the title on row 0 from column 39 − length / 2,
// and the bottom prompt. Usable on its own by calculators with a flow of their own.
void drawCalculatorScreen(const char* title, int dividerRow = kCalculatorDividerRow);

// Label lines from (row, col), one per row, in Output Text colour; the list ends with an
// entry whose text begins with "*".
void writeLabels(int row, int col, const char* const* lines);

// Rows 10 to 23, columns 1 to 78, blanked in Output Background colour.
void clearTableArea();
// clearTableArea, then the blinking "Computing Results, please wait ... " on row 12.
void showComputing();
// The rejection of a compute step: the " ERROR " box with the given lines (a list ended by
// an entry beginning with "*"), then the table area blanked again. Returns −1, the compute
// step's result.
int rejectInputs(const char* const* lines = model::rejectionLines(model::REJ_INPUTS));

// A money text on the screen so that its last character is in column end.
void moneyEndingAt(int row, int end, finance::Money x, uint8_t attr);
// A whole number right-aligned in the two cells from (row, col), after blanking them:
// the redisplay of a term's years or months.
void showTwoDigits(int row, int col, double value, uint8_t attr);
// The same at a form field's own place.
void showTwoDigits(const tui::FormField& field, double value, uint8_t attr);

// ---- Inputs -----------------------------------------------------------------------------

// The usual input check: rejected when the term is empty (years and months both 0), the
// amount is 0, or the annual rate is above 99 (99 itself and 0 are accepted).
bool termAmountRateRejected(double years, double months, double rate, double amount);

// A frequency list's value as a frequency: Monthly when it is not a valid one.
int validFrequency(double value);

// ---- Forms ------------------------------------------------------------------------------

// The screen's two frequency selections, kept for the run in the calculators' record
// (calculatorStates()). Both hold a finance::Frequency index.
struct FrequencyChoice {
    // The frequency of the table computed last: the "[SELECT]" pick lists start on it.
    int tableFrequency = finance::FREQ_MONTHLY;
    // The compounding selection that every "[COMPOUNDING]" form field shares, so a choice
    // made in one calculator is preselected in the others.
    int compounding = finance::FREQ_MONTHLY;
};
FrequencyChoice& frequencyChoice();
// Both selections back to their start value, Monthly.
void resetFrequencyChoice();

// The services every calculator form uses: fixed-point and money texts of the report
// layer, finance::PlanDate dates, and the program's payment ("[SELECT]", the table
// frequency) and compounding ("[COMPOUNDING]") selections.
const tui::FormHooks& formHooks();
// A real-valued form over fields (count of them) with the calculator's values, extras and
// compute step, a column stride one more than the count, and the program's hooks.
tui::Form makeForm(const tui::FormField* fields, int count, double* values,
                   const tui::FieldExtra* extras, tui::FieldChanged compute);

// ---- Tables -----------------------------------------------------------------------------

// Where a table's rows go and how it pauses. The defaults are those of the installment
// loan table; other tables change what differs.
struct PagerLayout {
    int firstRow = 10;      // rows are written on firstRow to lastRow, then scroll
    int lastRow = 21;       //
    int scrollBottom = 21;  // the bottom row of the area that scrolls
    int column = 1;         // screen column (and report column) of line position 0
    int lastPos = 76;       // rows are cut after this line position
    int rowsPerPage = 12;   // rows between two continue prompts
    const char* pausePrompt = kContinuePrompt;
    int pauseColumn = 28;
    bool blankPromptAfterKey = false;  // blank row 24 once the key is read
};

// How a table ended.
enum TableEnd : int {
    TABLE_COMPLETE = 0,        // every row written
    TABLE_CANCELLED = 1,       // ESC at a continue prompt
    TABLE_FORMAT_CHANGED = 2,  // the OutputFormat changed (setup during a prompt)
};

// The state of one running table.
//
// While a table is printed nothing waits for a key, so nothing on the screen is presented
// until the table ends: the rows that would scroll by are then kept here instead of being
// scrolled through the screen one by one, and only the last screenful is drawn when the
// rows are flushed (before a pause, before scrollSubtotalRows, when the pager goes out of
// scope). The screen ends up exactly as if every row had scrolled.
struct TablePager {
    static constexpr int kMaxRows = 25;
    PagerLayout layout;
    report::OutputFormat format = report::OF_PERIOD_NUMBERS;  // in force at the start
    int rowsWritten = 0;                                      // rows of the whole table
    int rowsOnPage = 0;  // rows since the table or the last continue prompt began
    bool scrolling = false;
    int pending = 0;  // scrolled rows not drawn yet; the newest of them are kept in held
    std::array<report::TableLine, kMaxRows> held{};

    TablePager() = default;
    TablePager(const TablePager&) = default;
    TablePager& operator=(const TablePager&) = default;
    ~TablePager();
};

// Starts a table: remembers the OutputFormat in force, blanks the table area and puts the
// cursor at row 8, column 2, where the heading goes.
void beginTable(TablePager& pager, const PagerLayout& layout = {});
// True once the OutputFormat differs from the one the table started with.
bool outputFormatChanged(const TablePager& pager);
// Draws one row, a line laid out for the table (cut after layout.lastPos, as rowLine cuts
// it), on the screen at the next free row (or, once
// the rows are full or a continue prompt was shown, at lastRow after scrolling the rows up
// by one); then a line change. While printing, rows that scroll by are held (see
// TablePager) instead of drawn.
void drawTableRow(TablePager& pager, const report::TableLine& line, bool printing);
// A table on the screen only (a printed one never pauses): once a page of rows has been
// written and the row just written is not the last, the continue prompt, then a key (F1
// and F2 work there). Returns false when ESC ends the table.
bool pauseIfPageFull(TablePager& pager, bool lastRow);
// Draws the rows the pager still holds (see TablePager).
void flushTableRows(TablePager& pager);
// Scrolls rows 22 and 23 up by one line (after flushing the pager's rows): room for a
// table's last year subtotal.
void scrollSubtotalRows(TablePager& pager);

// After a table routine: a complete printed table gets finishReport; a complete screen
// table waits at "Press any key for option menu ..." (pending keys discarded first); then
// the bottom prompt again and, when printing, flushReport. A table stopped by an
// OutputFormat change writes nothing more than the bottom prompt.
void finishTable(TableEnd end, bool printing);

// ---- Printing ---------------------------------------------------------------------------

// A plan summary's opening: a newline, the banner and its newline, a newline.
void printBanner(const char* banner);
// The indent of the plan summary lines.
inline constexpr const char* kSummaryIndent = "     ";
// The indent, the label and the amount (as moneyToReport writes it) ending at report column
// strlen(label) + moneyWidth(x) + extra; no line end, so that more may follow on the line.
void printSummaryMoney(const char* label, finance::Money x, int extra);
// A summary's amount line: printSummaryMoney with extra 5, then the line end.
void printSummaryAmount(const char* label, finance::Money x);
// The term line of a plan summary: label, then the years and months as entered
// ("%3u Years,  %u Months"), or for Bi-Weekly and Weekly periods the n periods counted in
// whole years and the weeks of the periods left over ("%3u Years,  %u Weeks"); then the
// line end.
void printTermLine(const char* label, int frequency, double years, double months,
                   finance::PeriodCount n);
// A rate line of a plan summary: the label, one more blank before a percentage below 10
// when blankBelowTen, the percentage in the printf format, "%", the line end.
void printPercentLine(const char* label, double percent, const char* format,
                      bool blankBelowTen = false);

// ---- The calculator ---------------------------------------------------------------------

// What an output-menu entry does.
enum OutputAction : int {
    OUT_SCREEN_EVERY = 0,   // table on the screen, a row per period
    OUT_SCREEN_YEARLY = 1,  // table on the screen, yearly rows
    OUT_PRINT_EVERY = 2,    // printed (and on the screen), a row per period
    OUT_PRINT_YEARLY = 3,   // printed, yearly rows
    OUT_CHANGE_INPUTS = 4,  // "Change Input Values"
    OUT_RETURN = 5,         // back to the main menu
};
// What a table routine is asked for: every period or yearly rows, on the screen alone or
// printed as well.
struct TableRun {
    bool yearly = false;
    bool printing = false;
};

// The actions of the usual six-entry output menu, in entry order.
extern const OutputAction kStandardOutputActions[6];

}  // namespace calc
