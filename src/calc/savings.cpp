#include "calc/savings.h"

#include "calc/savings_common.h"
#include "calc/schedule.h"
#include "config/color_scheme.h"
#include "model/deposits.h"
#include "report/sink.h"
#include "report/tables.h"
#include "tui/screen.h"

namespace calc {

namespace {

using finance::Money;
using finance::PeriodCount;
using setup::color;

SavingsPlanState g_savings;

constexpr tui::FormField kSavingsFields[kSavingsFieldCount] = {
    {2, 12, 2, 0, tui::FT_UNSIGNED},  {3, 12, 2, 0, tui::FT_UNSIGNED},
    {2, 21, 2, 2, tui::FT_PERCENT},   {2, 32, 10, 2, tui::FT_AMOUNT},
    {2, 50, 13, 0, tui::FT_COMPFREQ}, {3, 64, 10, 0, tui::FT_DATE},
};
constexpr int kFieldsWithoutDates = 5;

constexpr int kLabelRow = 1;
constexpr int kLabelCol = 3;
constexpr const char* kLabelsPlain[] = {
    "Accumulation      Rate       Savings  Goal     Compounding                  ",
    "  Years :       ",
    " +Months:       ",
    "*",
};
constexpr const char* kLabelsDated[] = {
    "Accumulation      Rate       Savings  Goal     Compounding   Start Date",
    "  Years :                                                    (mm-dd-yy)",
    " +Months:       ",
    " ",
    "*",
};

constexpr const char* kResultLabels =
    " Monthly Deposits            Total of Deposits           Interest Earned";
// The amounts' last columns on the result row: deposit, total of deposits, interest.
constexpr int kDepositEnd = 16;
constexpr int kTotalEnd = 44;
constexpr int kInterestEnd = 70;

constexpr const char* kBanner =
    "---------------------------------[ Savings Plan ]------------------------------\n";

tui::FieldExtra g_extras[kSavingsFieldCount];

void enterSavings() {
    startDateToday(g_savings.input.startDate);
}

void drawSavingsLabels() {
    writeLabels(kLabelRow, kLabelCol, report::showsDates() ? kLabelsDated : kLabelsPlain);
}

// Before "Change Input Values": the result lines go (without dates; the dated labels keep
// theirs).
void blankBeforeEdit() {
    if (report::showsDates()) {
        tui::PutText(4, 3, color(setup::CLR_OUTPUT_TEXT), " ");
    } else {
        blankResultLines();
    }
}

TableEnd runSavingsTable(const TableRun& run) {
    return DepositSchedule(g_savings.results.plan, run);
}

const CalculatorDef kSavingsCalculator = [] {
    CalculatorDef def;
    def.title = "[ Savings Planner ]";
    def.outputMenu = &kSavingsMenu;
    def.enter = enterSavings;
    def.drawLabels = drawSavingsLabels;
    def.form = savingsForm;
    def.compute = computeSavingsPlan;
    def.beforeEdit = blankBeforeEdit;
    def.printSummary = printSavingsSummary;
    def.runTable = runSavingsTable;
    def.printFailureLeaves = true;
    def.recomputeAfterEdit = false;
    return def;
}();

}  // namespace

SavingsPlanState& savingsPlanState() {
    return g_savings;
}

void resetSavingsPlanState() {
    g_savings = SavingsPlanState{};
}

void runSavingsPlanner() {
    runCalculator(kSavingsCalculator);
}

const CalculatorDef& savingsCalculator() {
    return kSavingsCalculator;
}

tui::Form savingsForm() {
    g_extras[SF_START_DATE] = tui::FieldExtra{.date = &g_savings.input.startDate};
    const int count = report::showsDates() ? kSavingsFieldCount : kFieldsWithoutDates;
    return makeForm(kSavingsFields, count, g_savings.input.values.data(), g_extras,
                    computeSavingsPlan);
}

int computeSavingsPlan(int) {
    const auto& v = g_savings.input.values;
    const auto out = model::savingsGoal(
        model::SavingsGoalInput{.years = v[SF_YEARS],
                                .months = v[SF_MONTHS],
                                .rate = v[SF_RATE],
                                .goal = v[SF_GOAL],
                                .frequency = finance::compoundingFrequency(),
                                .start = firstDateFor(g_savings.input.startDate)});
    if (!acceptPlan(out.rejection, out.result.periods)) return -1;
    const model::SavingsGoalResult& r = out.result;
    showResultLabels(kResultLabels);
    showDepositsLabel(r.periods.frequency);
    blankResultRow();
    showResultAmount(r.deposit, kDepositEnd);
    showResultAmount(r.totalDeposits, kTotalEnd);
    showResultAmount(r.interest, kInterestEnd);
    g_savings.results = SavingsResults{
        .plan = depositPlanOf(r.periods, r.deposit, 0.0, g_savings.input.startDate),
        .perYear = r.periods.perYear,
        .totalDeposits = r.totalDeposits,
        .interest = r.interest,
        .goal = r.goal,
        .years = r.years,
        .months = r.months,
    };
    clearTableArea();
    return 0;
}

void printSavingsSummary() {
    const SavingsResults& r = g_savings.results;
    printBanner(kBanner);
    printSummaryMoney("Savings Goal  : ", r.goal, 6);
    report::reportNewline();
    printPlanTermLine("Term of Plan  : %u   Years &  %u Months", r.years, r.months);
    printRateLine(r.perYear * r.plan.rate * 100);
    printDepositsLine("Deposits are  : ", r.plan.deposit, r.plan.frequency);
    report::reportNewline();
}

}  // namespace calc
