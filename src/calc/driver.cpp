/*
 * Runs one calculator description from start to exit. It draws the screen and fills the form until
 * the model accepts the inputs, then loops on the output menu to show or print the table, edit the
 * inputs or leave. CalculatorState is shared by every step: field values, field extras, the date
 * and the last accepted Computation. Placements, summaries and tables read state.last, so they
 * always reflect the last accepted run. computeCalculator is the hub: it runs after a fill, as the
 * form's callback, and before and possibly after an edit.
 */
#include "calc/driver.h"

#include <cassert>
#include <cstring>
#include <string>

#include "calc/frequency_menus.h"
#include "config/color_scheme.h"
#include "finance/frequency.h"
#include "model/walk.h"
#include "report/numtext.h"
#include "report/sink.h"
#include "tui/screen.h"
#include "tui/value_text.h"

namespace calc {

namespace {

using config::color;

constexpr int kMenuFlags = tui::MF_SAVE | tui::MF_SHADOW | tui::MF_HOTKEYS;

// The interest amount of the result row that a level deposit table's total replaces.
constexpr int kInterestRow = 6;
// Columns 56 to 70, 15 cells, which is where money(70, FIG_INTEREST) puts the savings planner's
// interest.
constexpr int kInterestFirst = 56;
constexpr int kInterestLast = 70;

// A negative slot means the calculator has no such field, and it reads as 0.
double slotValue(const CalculatorState& state, int slot) {
    return slot < 0 ? 0.0 : state.values[static_cast<size_t>(slot)];
}

// Uses the same showsDates switch that decides whether the form includes its date field.
const char* const* labelsNow(const Calculator& calc) {
    return report::showsDates() ? calc.labels.dated : calc.labels.plain;
}

// The frequency's name with " Deposits " in place of its first words ("Weekly Deposits").
void depositsLabel(int row, int col, int frequency) {
    const uint8_t text = color(config::CLR_OUTPUT_TEXT);
    // Clears 24 cells first, so a longer name from an earlier frequency leaves nothing behind.
    tui::PutRun(row, col, ' ', text, 24);
    const char* name = finance::frequencyName(frequency);
    tui::PutText(row, col, text, name);
    // strcspn gives the offset of the first blank, or the whole length if there is none. So "
    // Deposits " either follows a one-word name or overwrites a longer name from its first blank
    // on.
    tui::PutText(row, col + static_cast<int>(std::strcspn(name, " ")), text, " Deposits ");
}

void place(const Calculator& calc, const CalculatorState& state, const Placement& p) {
    const uint8_t values = color(config::CLR_OUTPUT_VALUES);
    const uint8_t text = color(config::CLR_OUTPUT_TEXT);
    // Every placement reads its figure from the last accepted computation, even the kinds that do
    // not use it.
    const finance::Money x = state.last[p.figure];
    switch (p.kind) {
        case PL_TEXT:
            tui::PutText(p.row, p.col, text, p.text);
            break;
        case PL_BLANK:
            tui::PutRun(p.row, p.col, ' ', color(config::CLR_OUTPUT_BACKGROUND), p.cells);
            break;
        case PL_MONEY_END:
            moneyEndingAt(p.row, p.col, x, values);
            break;
        case PL_LABELLED_MONEY: {
            const int length = static_cast<int>(std::strlen(p.text));
            tui::PutText(p.row, p.col, text, p.text);
            tui::ClearValueCells(p.row, p.col + length, p.cells, values);
            // Ends the amount at col − 1 + length + width, so its first cell falls right after the
            // label; e.g. col 5, a label of 10 and a width of 12 end it at 26.
            moneyEndingAt(p.row, p.col - 1 + length + report::moneyWidth(x), x, values);
            break;
        }
        case PL_FIELD_MONEY: {
            // A zero p.last ends the amount at col + width − 1, so it starts at col.
            const int last = p.last != 0 ? p.last : report::moneyWidth(x) - 1;
            tui::ClearValueCells(p.row, p.col, p.cells, color(config::CLR_OUTPUT_TITLE));
            moneyEndingAt(p.row, p.col + last, x, values);
            break;
        }
        case PL_FREQUENCY_AFTER:
            // The name starts two cells past a money-width field that begins at col.
            tui::PutText(p.row, p.col + report::moneyWidth(x) + 2, text,
                         finance::frequencyName(state.last.periods.frequency));
            break;
        case PL_DEPOSITS_LABEL:
            depositsLabel(p.row, p.col, state.last.periods.frequency);
            break;
        case PL_LABELS_FROM:
            // p.cells serves as an offset here: the labels are rewritten from that entry onward,
            // starting the same number of rows down.
            writeLabels(calc.labels.row + p.cells, calc.labels.col, labelsNow(calc) + p.cells);
            break;
        case PL_TWO_DIGITS:
            // p.cells is both the form field index and the value slot.
            showTwoDigits(calc.form.fields[static_cast<size_t>(p.cells)], slotValue(state, p.cells),
                          values);
            break;
    }
}

void placeAll(const Calculator& calc, const CalculatorState& state, Placements list) {
    for (const Placement& p : list) place(calc, state, p);
}

// The label and the frequency's name, then the line end.
void frequencyLine(const char* label, const Computation& c) {
    report::reportText(label);
    report::reportText(finance::frequencyName(c.periods.frequency));
    report::reportNewline();
}

// One line of a plan summary.
void summaryLine(const SummaryLine& line, const Computation& c) {
    const finance::Money x = c[line.figure];
    switch (line.kind) {
        case SUM_AMOUNT:
            printSummaryMoney(line.label, x, line.extra);
            report::reportNewline();
            break;
        case SUM_DEPOSITS:
            printSummaryMoney(line.label, x, 5);
            frequencyLine(kSummaryIndent, c);
            break;
        case SUM_LOAN_MONEY: {
            const std::string text = report::moneyText(x);
            report::reportText(line.label);
            // Ends the amount text at column 26 + moneyWidth; no line end is written after it.
            report::reportMoveToColumn(26 + report::moneyWidth(x) - static_cast<int>(text.size()));
            report::reportText(text.c_str());
            break;
        }
        case SUM_PERCENT:
            // An extra of 1 turns on the flag that kRateLine sets, the extra blank before rates
            // below 10.
            printPercentLine(line.label, x, line.format, line.extra == 1);
            break;
        case SUM_TERM_AS_ENTERED:
            // The term is cut to whole years and months through long, then unsigned.
            report::reportPrintf(line.format, static_cast<unsigned>(static_cast<long>(c.years)),
                                 static_cast<unsigned>(static_cast<long>(c.months)));
            report::reportNewline();
            break;
        case SUM_TERM:
            // Unlike the term as entered, this line also gets the frequency and the period count.
            printTermLine(line.label, c.periods.frequency, c.years, c.months, c.periods.n);
            break;
        case SUM_COUNT:
            report::reportPrintf(line.format, static_cast<unsigned>(c.periods.n));
            frequencyLine(line.label, c);
            break;
        case SUM_FREQUENCY:
            frequencyLine(line.label, c);
            break;
        case SUM_NEWLINE:
            report::reportNewline();
            break;
    }
}

void enterCalculator(const Calculator& calc, CalculatorState& state) {
    // Each entry puts the frequency field back to monthly, and the date to today when the
    // description asks for it.
    if (calc.slots.frequency >= 0)
        state.values[static_cast<size_t>(calc.slots.frequency)] = finance::FREQ_MONTHLY;
    if (calc.dateTodayOnEntry) finance::todayDate(state.date);
}

}  // namespace

void resetCalculator(const Calculator& calc, CalculatorState& state) {
    // Discards everything, including the last computation, then copies startValues up to the
    // shorter of the two lengths.
    state = CalculatorState{};
    for (size_t i = 0; i < calc.startValues.size() && i < state.values.size(); ++i)
        state.values[i] = calc.startValues[i];
    finance::todayDate(state.date);
}

CalculatorInputs inputsOf(const Calculator& calc, const CalculatorState& state) {
    const InputSlots& s = calc.slots;
    return CalculatorInputs{
        .years = slotValue(state, s.years),
        .months = slotValue(state, s.months),
        .rate = slotValue(state, s.rate),
        .amount = slotValue(state, s.amount),
        .payment = slotValue(state, s.payment),
        .inflation = slotValue(state, s.inflation),
        .frequency = s.frequency < 0 ? frequencyChoice().compounding
                                     : static_cast<int>(slotValue(state, s.frequency)),
        .first = firstDateFor(state.date),
    };
}

int computeCalculator(const Calculator& calc, CalculatorState& state) {
    placeAll(calc, state, calc.beforeCompute);
    const Computation c = calc.model(inputsOf(calc, state));
    // The table frequency follows the periods even when the inputs are rejected.
    frequencyChoice().tableFrequency = c.periods.frequency;
    showComputing();
    // On rejection state.last keeps its old value and no results are placed; rejectInputs' value
    // is returned.
    if (!c.accepted()) return rejectInputs(model::rejectionLines(c.rejection));
    state.last = c;
    // A result that is also a field of the other mode (a loan's payment or amount) is kept
    // in its slot.
    if (calc.slots.payment >= 0) {
        // Both slots are written together, so a calculator with a payment slot must also have an
        // amount slot.
        state.values[static_cast<size_t>(calc.slots.payment)] = c[FIG_PAYMENT];
        state.values[static_cast<size_t>(calc.slots.amount)] = c[FIG_PRESENT_VALUE];
    }
    placeAll(calc, state, calc.results);
    // The old table no longer matches the new results.
    clearTableArea();
    return 0;
}

tui::Form calculatorForm(const Calculator& calc, CalculatorState& state) {
    // The extras are set each time a form is built; the field arrays must fit the state's arrays.
    assert(calc.form.fields.size() <= state.values.size());
    if (calc.slots.frequency >= 0)
        state.extras[static_cast<size_t>(calc.slots.frequency)] =
            tui::FieldExtra{.list = &kSelectFrequencyMenu};
    if (calc.slots.date >= 0)
        state.extras[static_cast<size_t>(calc.slots.date)] = tui::FieldExtra{.date = &state.date};
    // Undated forms leave out the trailing date field.
    const int count = report::showsDates() ? static_cast<int>(calc.form.fields.size())
                                           : calc.form.fieldsWithoutDates;
    return makeForm(calc.form.fields.data(), count, state.values.data(), state.extras.data(),
                    [&calc, &state](int) { return computeCalculator(calc, state); });
}

void drawCalculatorLabels(const Calculator& calc) {
    writeLabels(calc.labels.row, calc.labels.col, labelsNow(calc));
}

void printCalculatorSummary(const Calculator& calc, const CalculatorState& state) {
    printBanner(calc.banner);
    for (const SummaryLine& line : calc.summary) summaryLine(line, state.last);
}

TableEnd runCalculatorTable(const Calculator& calc, const CalculatorState& state,
                            const TableRun& run) {
    const model::Schedule& schedule = state.last.schedule;
    const TableEnd end =
        runSchedule(*calc.table, schedule, tableContextFor(schedule.frequency, state.date), run);
    // Only a deposit-view table that ran to its end with no grading has its total interest written
    // over the result row's interest.
    if (calc.tableShowsInterest && end == TABLE_COMPLETE && schedule.grade <= 0) {
        tui::PutRun(kInterestRow, kInterestFirst, ' ', color(config::CLR_OUTPUT_BACKGROUND),
                    kInterestLast - kInterestFirst + 1);
        moneyEndingAt(kInterestRow, kInterestLast, model::depositTotals(schedule).interest,
                      color(config::CLR_OUTPUT_VALUES));
    }
    return end;
}

// ---- The flow ---------------------------------------------------------------------------

int fillUntilAccepted(const Calculator& calc, CalculatorState& state) {
    for (;;) {
        const tui::Form form = calculatorForm(calc, state);
        // A negative return from FillForm leaves the calculator; a rejected computation fills the
        // form again.
        if (tui::FillForm(form, color(config::CLR_VALUE_INPUT)) < 0) return -1;
        if (computeCalculator(calc, state) == 0) return 0;
    }
}

int runTableOutput(const Calculator& calc, CalculatorState& state, const TableRun& run) {
    if (run.printing) {
        // If the print job cannot start, nothing is printed and −1 is returned.
        if (report::startPrintJob() != 0) return -1;
        printCalculatorSummary(calc, state);
    }
    // A screen table gets no summary; finishTable is told whether it printed.
    finishTable(runCalculatorTable(calc, state, run), run.printing);
    return 0;
}

MenuExit changeInputValues(const Calculator& calc, CalculatorState& state) {
    // The result lines are blanked before the recompute that shows the inputs' current results.
    placeAll(calc, state, report::showsDates() ? calc.beforeEditDated : calc.beforeEditPlain);
    // The return value is ignored, so editing opens even when the inputs are rejected.
    computeCalculator(calc, state);
    showEditPrompt();
    const tui::Form form = calculatorForm(calc, state);
    // A function key without a handler ends the editor with its NavCode; editing goes on
    // until ESC (or Enter on the last field) ends it.
    while (tui::EditForm(form, color(config::CLR_OUTPUT_VALUES)) != 0) {
    }
    showCalculatorPrompt();
    // A rejected recompute asks runCalculator to fill the form again.
    if (calc.recomputeAfterEdit && computeCalculator(calc, state) != 0) return MENU_REFILL;
    return MENU_LEAVE;
}

MenuExit runOutputMenu(const Calculator& calc, CalculatorState& state, int& entry) {
    const tui::MenuDef& menu = *calc.outputMenu;
    const int count = tui::MenuEntryCount(menu);
    // Without its own actions, the menu entry index picks from the standard list.
    const OutputAction* actions = calc.actions ? calc.actions : kStandardOutputActions;
    for (;;) {
        // entry holds the last choice, so the menu reopens on it.
        const int chosen = tui::RunMenu(menu, kMenuFlags, 1, config::submenuStyle(), entry);
        // Escaping or any index past the menu's entries leaves.
        if (chosen < 0 || chosen >= count) return MENU_LEAVE;
        entry = chosen;
        const OutputAction action = actions[chosen];
        switch (action) {
            case OUT_SCREEN_EVERY:
            case OUT_SCREEN_YEARLY:
            case OUT_PRINT_EVERY:
            case OUT_PRINT_YEARLY: {
                const TableRun run{
                    .yearly = action == OUT_SCREEN_YEARLY || action == OUT_PRINT_YEARLY,
                    .printing = action == OUT_PRINT_EVERY || action == OUT_PRINT_YEARLY};
                // A failed print stays in the menu unless the description says printFailureLeaves.
                if (runTableOutput(calc, state, run) != 0 && calc.printFailureLeaves)
                    return MENU_LEAVE;
                break;
            }
            case OUT_CHANGE_INPUTS:
                if (changeInputValues(calc, state) == MENU_REFILL) return MENU_REFILL;
                break;
            case OUT_RETURN:
                return MENU_LEAVE;
        }
    }
}

void runCalculator(const Calculator& calc, CalculatorState& state) {
    enterCalculator(calc, state);
    drawCalculatorScreen(calc.title, calc.dividerRow);
    drawCalculatorLabels(calc);
    int entry = 0;
    for (;;) {
        // Leaving the form ends the calculator; MENU_REFILL goes round to fill the form again.
        if (fillUntilAccepted(calc, state) != 0) break;
        if (runOutputMenu(calc, state, entry) == MENU_LEAVE) break;
    }
}

}  // namespace calc
