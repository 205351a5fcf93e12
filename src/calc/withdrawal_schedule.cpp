/*
 * Implements the steps every withdrawal calculator runs. computeWithdrawalCalculator reads the
 * form slots named in a WithdrawalCalculator, calls its model through computeWithdrawals, stores
 * the accepted result in the WithdrawalState and draws the screen result lines.
 * printWithdrawalSummary and WithdrawalSchedule later read that same state for the report and the
 * table. enterWithdrawals resets part of the state on entry, and withdrawalForm binds the
 * frequency list and the date to it.
 */
#include "calc/withdrawal_schedule.h"
#include "calc/table_views.h"

#include <cstring>

#include "calc/frequency_menus.h"
#include "calc/schedule.h"
#include "config/color_scheme.h"
#include "report/numtext.h"
#include "report/sink.h"
#include "tui/screen.h"
#include "tui/value_text.h"

namespace calc {

namespace {

using finance::Money;
using finance::PeriodCount;
using setup::color;

constexpr tui::MenuEntry kWithdrawalOutputEntries[] = {
    {15, " Screen:  Show Every Withdrawal"},
    {15, "          Show Yearly Withdrawal Totals"},
    {1, " Printer: Show Every Withdrawal"},
    {33, "          Show Yearly Withdrawal Totals"},
    {1, " Input:   Change Input Values"},
    {12, " <Return to Main Menu>"},
    {0, "*"},
};

// Result lines: the label from column 3, then blank cells for the amount.
constexpr int kResultCol = 3;
// Together with the label this sets the cleared run: for a 19-character label starting in column
// 3, the cells are columns 22 to 41.
constexpr int kResultCells = 20;

// The table: withdrawal, interest, balance and total interest ending at line positions
// 26, 40, 58 and 76; the year subtotals of interest and withdrawals end at 33 and 68 on the
// screen and in the report, each followed by one newline.
const TableView kWithdrawalView{.layout = {.heading = kWithdrawalHeading,
                                           .ends = {26, 40, 58, 76},
                                           .subtotalTemplate = kWithdrawalSubtotalTemplate,
                                           .subtotalScreenEnds = {33, 68},
                                           .subtotalLineEnds = {33, 68},
                                           .subtotalNewlines = 1},
                                .paging = {}};

}  // namespace

const tui::MenuDef kPresentValueInstallmentsMenu = {"[ Present Value Installments Menu ]",
                                                    kWithdrawalOutputEntries};
const tui::MenuDef kWithdrawalPlannerMenu = {"[ Withdrawal Planner ]", kWithdrawalOutputEntries};

// The frequency list value is truncated to an int for the model, and the first date goes through
// firstDateFor before the model sees it.
model::Outcome<model::WithdrawalsResult> computeWithdrawals(
    WithdrawalModel compute, double years, double months, double rate, double amount,
    double inflation, double frequencyValue, const finance::PlanDate& firstWithdrawal) {
    const auto out =
        compute(model::WithdrawalsInput{.years = years,
                                        .months = months,
                                        .rate = rate,
                                        .amount = amount,
                                        .inflation = inflation,
                                        .frequency = static_cast<int>(frequencyValue),
                                        .firstWithdrawal = firstDateFor(firstWithdrawal)});
    // Runs before the acceptance test, so the table frequency follows the result's periods even
    // for rejected inputs; the rejection message comes after the busy notice.
    finance::setTableFrequency(out.result.periods.frequency);
    showComputing();
    if (!out.accepted()) rejectInputs(model::rejectionLines(out.rejection));
    return out;
}

WithdrawalTerms termsOf(const model::WithdrawalsResult& r) {
    return WithdrawalTerms{.frequency = r.periods.frequency,
                           .periodsPerYear = r.periods.perYear,
                           .n = r.periods.n,
                           .i = r.periods.i,
                           .years = r.years,
                           .months = r.months};
}

void showWithdrawalResult(int row, const char* label, Money amount) {
    const uint8_t values = color(setup::CLR_OUTPUT_VALUES);
    const int length = static_cast<int>(std::strlen(label));
    tui::PutText(row, kResultCol, color(setup::CLR_OUTPUT_TEXT), label);
    tui::ClearValueCells(row, kResultCol + length, kResultCells, values);
    // Example: with label length 19 and a money width of 8, the amount ends at column 29, so it
    // starts in column 22, just after the label. The 20 cleared cells first remove any longer
    // earlier amount.
    moneyEndingAt(row, length + report::moneyWidth(amount) + 2, amount, values);
}

void clearWithdrawalResults() {
    // With dates, rows 5 and 6 hold the date label lines, so they are redrawn from the same
    // strings instead of blanked, which also covers the result text there.
    if (report::showsDates()) {
        constexpr const char* kDateLabels[] = {kWithdrawalDateLabel, kWithdrawalDateFormatLabel,
                                               "*"};
        writeLabels(5, kResultCol, kDateLabels);
    } else {
        const uint8_t background = color(setup::CLR_OUTPUT_BACKGROUND);
        tui::PutRun(5, 1, ' ', background, 78);
        tui::PutRun(6, 1, ' ', background, 78);
    }
}

void printWithdrawalTerm(const WithdrawalTerms& t) {
    report::reportText(kSummaryIndent);
    printTermLine("Term of withdrawals             : ", t.frequency, t.years, t.months, t.n);
}

void printSummaryRate(const char* label, double percent) {
    report::reportText(kSummaryIndent);
    report::reportText(label);
    report::reportPrintf(" %2.2f", percent);
    report::reportText("%%");
    report::reportNewline();
}

void printWithdrawalCount(const WithdrawalTerms& t) {
    report::reportText(kSummaryIndent);
    report::reportPrintf("Total number of withdrawals     :  %u ", static_cast<unsigned>(t.n));
    report::reportText(finance::frequencyName(t.frequency));
    report::reportNewline();
}

namespace {

// WF_BALANCE_RATE turns the period rate back into a yearly percent: 12 × 0.005 × 100 = 6.
// WF_WITHDRAWAL and any value not listed fall to the default and give the withdrawal.
double figureOf(const WithdrawalState& s, WithdrawalFigure figure) {
    switch (figure) {
        case WF_PRESENT_VALUE:
            return s.result.presentValue;
        case WF_TOTAL:
            return s.result.total;
        case WF_BALANCE_RATE:
            return s.terms.periodsPerYear * s.terms.i * 100;
        case WF_INFLATION_RATE:
            return s.inflation;
        default:
            return s.withdrawal;
    }
}

}  // namespace

// Only the frequency and the first withdrawal date are reset. The other values stay from the last
// visit because the state is a static object that outlives each entry.
void enterWithdrawals(const WithdrawalCalculator& calc, WithdrawalState& state) {
    state.input.values[static_cast<size_t>(calc.slots.frequency)] = finance::FREQ_MONTHLY;
    finance::todayDate(state.input.firstWithdrawalDate);
}

void drawWithdrawalLabels(const WithdrawalCalculator& calc) {
    writeLabels(2, 3, report::showsDates() ? calc.labelsDated : calc.labelsPlain);
}

tui::Form withdrawalForm(const WithdrawalCalculator& calc, WithdrawalState& state,
                         tui::FieldChanged compute) {
    // The frequency slot gets the frequency list, and the date slot gets a pointer into the
    // state's date, so date edits go straight to firstWithdrawalDate. The extras and values live
    // in the static state, outliving the form.
    state.extras[static_cast<size_t>(calc.slots.frequency)] =
        tui::FieldExtra{.list = &kSelectFrequencyMenu};
    state.extras[static_cast<size_t>(calc.slots.date)] =
        tui::FieldExtra{.date = &state.input.firstWithdrawalDate};
    // With dates hidden, the form stops at fieldsWithoutDates, which leaves out the date only
    // because it is the last field.
    const int count = report::showsDates() ? calc.fieldCount : calc.fieldsWithoutDates;
    return makeForm(calc.fields, count, state.input.values.data(), state.extras.data(), compute);
}

int computeWithdrawalCalculator(const WithdrawalCalculator& calc, WithdrawalState& state) {
    const auto& v = state.input.values;
    const WithdrawalFieldSlots& f = calc.slots;
    const double inflation = f.inflation < 0 ? 0.0 : v[static_cast<size_t>(f.inflation)];
    const auto out = computeWithdrawals(
        calc.model, v[static_cast<size_t>(f.years)], v[static_cast<size_t>(f.months)],
        v[static_cast<size_t>(f.rate)], v[static_cast<size_t>(f.amount)], inflation,
        v[static_cast<size_t>(f.frequency)], state.input.firstWithdrawalDate);
    // On rejection nothing below runs, so the table, summary and screen keep the previous accepted
    // result; the driver gets -1.
    if (!out.accepted()) return -1;
    state.result = out.result;
    state.terms = termsOf(out.result);
    state.withdrawal = out.result.withdrawal;
    state.presentValue = out.result.presentValue;
    // The planner's starting balance is taken from the model's present value figure, so both
    // fields hold the same amount.
    state.startingAmount = out.result.presentValue;
    state.inflation = out.result.inflation;
    // The figures must be stored first because figureOf reads them from the state. A line with row
    // 0 is unused and drawn nowhere.
    for (const WithdrawalResultLine& line : calc.results)
        if (line.row != 0) showWithdrawalResult(line.row, line.label, figureOf(state, line.figure));
    clearTableArea();
    return 0;
}

void printWithdrawalSummary(const WithdrawalCalculator& calc, const WithdrawalState& state) {
    printBanner(calc.banner);
    for (int i = 0; i < calc.summaryCount; ++i) {
        const WithdrawalSummaryLine& line = calc.summary[static_cast<size_t>(i)];
        switch (line.kind) {
            case WS_RATE:
                printSummaryRate(line.label, figureOf(state, line.figure));
                break;
            case WS_TERM:
                printWithdrawalTerm(state.terms);
                break;
            case WS_COUNT:
                printWithdrawalCount(state.terms);
                break;
            default:
                printSummaryAmount(line.label, figureOf(state, line.figure));
                break;
        }
    }
    report::reportNewline();
}

TableEnd WithdrawalSchedule(const model::WithdrawalsResult& r,
                            const finance::PlanDate& firstWithdrawal, const TableRun& run) {
    // Dates and calendar-year subtotals come from the result's frequency and the first withdrawal
    // date through tableContextFor; the columns come from kWithdrawalView.
    return runSchedule(kWithdrawalView, model::scheduleOf(r),
                       tableContextFor(r.periods.frequency, firstWithdrawal), run);
}

const TableView& withdrawalView() {
    return kWithdrawalView;
}

}  // namespace calc
