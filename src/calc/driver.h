// The calculator driver: every form calculator on the screen is a Calculator, a description
// made of data (its form fields, labels, where its results go, its plan summary lines, its
// table view and its model), and one driver runs any description on a CalculatorState of
// its own, passed explicitly:
//
//   screen set-up (title, frame, labels) → FillForm → compute step, repeated until the
//   inputs are accepted → output menu loop: tables on the screen, tables printed after the
//   plan summary, "Change Input Values" with the compute step as the form's live recompute
//   → back to the main menu.
//
// The compute step is the same for all: placements made before the model (a loan's term
// shown as whole numbers), the model on the form's inputs, the table frequency set to the
// plan's, the busy notice, then the rejection's message box or the result placements. The
// model is pure (model/*); the description only says which form slot feeds which input and
// which figure of the answer goes where.
//
// Calculators that differ only by a formula or a label are two descriptions sharing one
// state (a loan's payment and amount modes, a single sum's present and future value).
#pragma once

#include <array>
#include <span>

#include "calc/calc_pattern.h"
#include "calc/computation.h"
#include "calc/schedule.h"
#include "finance/dates.h"
#include "tui/forms.h"
#include "tui/menu.h"

namespace calc {

inline constexpr int kMaxCalculatorFields = 8;

// Where the form keeps the model's inputs: value slots, -1 where the form has no such field.
struct InputSlots {
    int years = 0;
    int months = 1;
    int rate = 2;
    int amount = 3;      // the loan, goal, deposit, sum, withdrawal or starting balance
    int payment = -1;    // a loan's payment (loan-amount mode)
    int inflation = -1;  // a grading rate
    int frequency = -1;  // a "[SELECT]" pick list; -1: the program's compounding selection
    int date = -1;       // the date field: kept in CalculatorState::date, its slot unused
};

// The form: its fields in form order (the index is also the value slot); without dates the
// form ends before the date field.
struct FormDescription {
    std::span<const tui::FormField> fields{};
    int fieldsWithoutDates = 0;
};

// The label lines from (row, col), one per row, for each OutputFormat; each list ends with
// an entry beginning with "*".
struct LabelDescription {
    int row = 2;
    int col = 3;
    const char* const* plain = nullptr;
    const char* const* dated = nullptr;
};

// One thing the compute step or "Change Input Values" writes on the screen.
enum PlacementKind : int {
    PL_TEXT,             // text at (row, col) in Output Text colour
    PL_BLANK,            // cells blanks from (row, col) in Output Background colour
    PL_MONEY_END,        // the figure's money text ending in column col (Output Values)
    PL_LABELLED_MONEY,   // text at (row, col), cells value cells cleared after it, then the
                         // figure ending at col − 1 + length + its money width estimate
    PL_FIELD_MONEY,      // cells value cells cleared from (row, col) in Output Title colour,
                         // then the figure ending at col + last, or at col + width − 1 when
                         // last is 0 (width: its money width estimate)
    PL_FREQUENCY_AFTER,  // the frequency's name from col + the figure's money width + 2
    PL_DEPOSITS_LABEL,   // the frequency's name and " Deposits " over 24 cells from (row, col)
    PL_LABELS_FROM,      // the label lines again from list entry `cells` on
    PL_TWO_DIGITS,       // the value of slot `cells` as a whole number at its field
};
struct Placement {
    PlacementKind kind = PL_TEXT;
    int row = 0;
    int col = 0;
    const char* text = "";
    Figure figure = FIG_PAYMENT;
    int cells = 0;  // a count of cells, a label entry or a slot (see the kinds)
    int last = 0;
};
using Placements = std::span<const Placement>;

// Text in Output Text colour, and a money figure ending in a column.
constexpr Placement textAt(int row, int col, const char* text) {
    return {.kind = PL_TEXT, .row = row, .col = col, .text = text};
}
constexpr Placement moneyEndingIn(int row, int lastColumn, Figure figure) {
    return {.kind = PL_MONEY_END, .row = row, .col = lastColumn, .figure = figure};
}
// cells blanks from (row, col).
constexpr Placement blanks(int row, int col, int cells) {
    return {.kind = PL_BLANK, .row = row, .col = col, .cells = cells};
}

// A line of the printed plan summary, after the banner. Labels and formats carry their own
// indent, except the amounts' (printSummaryMoney writes it).
enum SummaryKind : int {
    SUM_AMOUNT,           // printSummaryMoney(label, figure, extra), then the line end
    SUM_DEPOSITS,         // printSummaryMoney(label, figure, 5), the indent, the frequency's
                          // name, the line end
    SUM_LOAN_MONEY,       // label, then the figure ending in column 25 + its money width estimate
    SUM_PERCENT,          // label, a blank below 10 when extra is 1, the figure in the printf
                          // format, "%", the line end
    SUM_TERM_AS_ENTERED,  // the printf format with the whole years and months, line end
    SUM_TERM,             // label, then the term in years and months or weeks (printTermLine)
    SUM_COUNT,            // the printf format with the number of periods, the frequency's name
    SUM_FREQUENCY,        // label, the frequency's name, the line end
    SUM_NEWLINE,          // a line end
};
struct SummaryLine {
    SummaryKind kind = SUM_NEWLINE;
    const char* label = "";
    Figure figure = FIG_PAYMENT;
    int extra = 0;
    const char* format = "";
};

// Summary lines: an amount after its label, a deposit with its frequency, a rate or other
// percentage, a term as entered, the frequency's name after a label, a line end.
constexpr SummaryLine amountLine(const char* label, Figure figure, int extra = 5) {
    return {.kind = SUM_AMOUNT, .label = label, .figure = figure, .extra = extra};
}
constexpr SummaryLine depositsLine(const char* label) {
    return {.kind = SUM_DEPOSITS, .label = label, .figure = FIG_PAYMENT};
}
constexpr SummaryLine percentLine(const char* label, Figure figure, const char* format,
                                  bool blankBelowTen = false) {
    return {.kind = SUM_PERCENT,
            .label = label,
            .figure = figure,
            .extra = blankBelowTen ? 1 : 0,
            .format = format};
}
constexpr SummaryLine termAsEntered(const char* format) {
    return {.kind = SUM_TERM_AS_ENTERED, .format = format};
}
constexpr SummaryLine frequencyLine(const char* label) {
    return {.kind = SUM_FREQUENCY, .label = label};
}
inline constexpr SummaryLine kSummaryNewline = {.kind = SUM_NEWLINE};

struct Calculator {
    const char* title = "";
    int dividerRow = kCalculatorDividerRow;
    const tui::MenuDef* outputMenu = nullptr;
    const OutputAction* actions = nullptr;  // null: kStandardOutputActions
    FormDescription form{};
    InputSlots slots{};
    std::span<const double> startValues{};  // the values at program start (none: zeros)
    LabelDescription labels{};
    CalculatorModel model = nullptr;
    Placements beforeCompute{};    // before the model runs
    Placements results{};          // once the inputs are accepted
    Placements beforeEditPlain{};  // before "Change Input Values", by OutputFormat
    Placements beforeEditDated{};
    const char* banner = "";
    std::span<const SummaryLine> summary{};
    const TableView* table = nullptr;
    // A level deposit table that runs to its end shows its own total interest in place of
    // the result row's interest (row 6, columns 56 to 70).
    bool tableShowsInterest = false;
    // At each visit the start date becomes today (otherwise it is kept from start-up).
    bool dateTodayOnEntry = true;
    // A print job that does not start returns to the main menu instead of the output menu.
    bool printFailureLeaves = false;
    // After "Change Input Values" the compute step runs again; a rejection fills the form
    // again. Without it the output menu follows at once.
    bool recomputeAfterEdit = true;
};

// Everything a calculator keeps from one visit to the next: the form's values and date and
// the last accepted computation (the tables and the summary use it).
struct CalculatorState {
    std::array<double, kMaxCalculatorFields> values{};
    finance::PlanDate date{};
    Computation last;
    std::array<tui::FieldExtra, kMaxCalculatorFields> extras{};
};

// The program-start state: the start values and today's date.
void resetCalculator(const Calculator& calc, CalculatorState& state);
// The whole calculator: screen set-up, form, compute, output menu, until the user goes back
// to the main menu (ESC in the form, "<Return to Main Menu>" or ESC in the menu).
void runCalculator(const Calculator& calc, CalculatorState& state);

// The pieces, for tests and for flows of their own.
// The model's inputs from the form (the first date when tables show dates).
CalculatorInputs inputsOf(const Calculator& calc, const CalculatorState& state);
// The compute step: 0 when the inputs were accepted and the results shown, −1 when they
// were rejected (the message box shown).
int computeCalculator(const Calculator& calc, CalculatorState& state);
// The form for the current OutputFormat, with the compute step as its recompute action.
tui::Form calculatorForm(const Calculator& calc, CalculatorState& state);
void drawCalculatorLabels(const Calculator& calc);
// The plan summary at the head of a printed table (report only).
void printCalculatorSummary(const Calculator& calc, const CalculatorState& state);
// The table of the last accepted computation, a row per period or yearly rows.
TableEnd runCalculatorTable(const Calculator& calc, const CalculatorState& state,
                            const TableRun& run);

// FillForm, then the compute step, repeated until the inputs are accepted. Returns 0 once
// they are, −1 when ESC left the form.
int fillUntilAccepted(const Calculator& calc, CalculatorState& state);
// What the output menu loop ended with.
enum MenuExit : int {
    MENU_LEAVE = 0,   // return to the main menu
    MENU_REFILL = 1,  // fill the form again (the inputs were rejected after editing)
};
// The output menu loop. entry is the bar's start, kept for the rest of the visit.
MenuExit runOutputMenu(const Calculator& calc, CalculatorState& state, int& entry);
// "Change Input Values": the before-edit placements, the compute step once, the editing
// prompt, EditForm with the compute step as its recompute action, the bottom prompt again,
// and (with recomputeAfterEdit) the compute step again.
MenuExit changeInputValues(const Calculator& calc, CalculatorState& state);
// A table on the screen or printed, with finishTable after it. Returns −1 when a print job
// did not start.
int runTableOutput(const Calculator& calc, CalculatorState& state, const TableRun& run);

}  // namespace calc
