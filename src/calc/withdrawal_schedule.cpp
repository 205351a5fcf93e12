#include "calc/withdrawal_schedule.h"
#include "calc/table_views.h"

#include <cstring>

#include "calc/schedule.h"
#include "report/numtext.h"
#include "report/sink.h"
#include "setup/color_scheme.h"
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
constexpr int kResultCells = 20;

// The table: withdrawal, interest, balance and total interest ending at line positions
// 26, 40, 58 and 76; the year subtotals of interest and withdrawals end at 33 and 68 on the
// screen and in the report, each followed by one newline.
const TableView kWithdrawalView = [] {
    TableView v;
    v.layout.heading = kWithdrawalHeading;
    v.layout.ends = {26, 40, 58, 76};
    v.layout.subtotalTemplate = kWithdrawalSubtotalTemplate;
    v.layout.subtotalScreenEnds = {33, 68};
    v.layout.subtotalLineEnds = {33, 68};
    v.layout.subtotalNewlines = 1;
    return v;
}();

}  // namespace

const tui::MenuDef kPresentValueInstallmentsMenu = {"[ Present Value Installments Menu ]",
                                                    kWithdrawalOutputEntries};
const tui::MenuDef kWithdrawalPlannerMenu = {"[ Withdrawal Planner ]", kWithdrawalOutputEntries};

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
    moneyEndingAt(row, length + report::moneyWidth(amount) + 2, amount, values);
}

void clearWithdrawalResults() {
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

TableEnd WithdrawalSchedule(const model::WithdrawalsResult& r,
                            const finance::PlanDate& firstWithdrawal, const TableRun& run) {
    return runSchedule(kWithdrawalView, model::scheduleOf(r),
                       tableContextFor(r.periods.frequency, firstWithdrawal), run);
}

const TableView& withdrawalView() {
    return kWithdrawalView;
}

}  // namespace calc
