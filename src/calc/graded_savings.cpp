#include "calc/graded_savings.h"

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

GradedSavingsState g_graded;

constexpr tui::FormField kGradedFields[kGradedSavingsFieldCount] = {
    {2, 9, 2, 0, tui::FT_UNSIGNED}, {3, 9, 2, 0, tui::FT_UNSIGNED},
    {2, 22, 2, 2, tui::FT_PERCENT}, {3, 22, 2, 2, tui::FT_PERCENT},
    {2, 33, 10, 2, tui::FT_AMOUNT}, {2, 50, 13, 0, tui::FT_COMPFREQ},
    {3, 64, 10, 0, tui::FT_DATE},
};
constexpr int kFieldsWithoutDates = 6;

constexpr int kLabelRow = 1;
constexpr int kLabelCol = 1;
constexpr const char* kLabelsPlain[] = {
    "  Term         Rates           Savings  Goal     Compounding                  ",
    " Years :   Interest :       ",
    "+Months:   Inflation:       ",
    "*",
};
constexpr const char* kLabelsDated[] = {
    "  Term         Rates           Savings  Goal     Compounding   Start Date",
    " Years :   Interest :                                          (mm-dd-yy)",
    "+Months:   Inflation:        ",
    " ",
    "*",
};

constexpr const char* kResultLabel = " Monthly Deposits";
constexpr int kDepositEnd = 14;

constexpr const char* kBanner =
    "------------------------------[ Graded Savings Plan ]--------------------------\n";

tui::FieldExtra g_extras[kGradedSavingsFieldCount];

void enterGraded() {
    startDateToday(g_graded.input.startDate);
}

void drawGradedLabels() {
    writeLabels(kLabelRow, kLabelCol, report::showsDates() ? kLabelsDated : kLabelsPlain);
}

void blankBeforeEdit() {
    if (report::showsDates()) {
        tui::PutText(4, 1, color(setup::CLR_OUTPUT_TEXT), " ");
    } else {
        blankResultLines();
    }
}

TableEnd runGradedTable(const TableRun& run) {
    return DepositSchedule(g_graded.results.plan, run);
}

const CalculatorDef kGradedCalculator = [] {
    CalculatorDef def;
    def.title = "[ Graded Savings Planner ]";
    def.outputMenu = &kSavingsMenu;
    def.enter = enterGraded;
    def.drawLabels = drawGradedLabels;
    def.form = gradedSavingsForm;
    def.compute = computeGradedSavings;
    def.beforeEdit = blankBeforeEdit;
    def.printSummary = printGradedSavingsSummary;
    def.runTable = runGradedTable;
    def.printFailureLeaves = true;
    def.recomputeAfterEdit = false;
    return def;
}();

}  // namespace

GradedSavingsState& gradedSavingsState() {
    return g_graded;
}

void resetGradedSavingsState() {
    g_graded = GradedSavingsState{};
}

void runGradedSavings() {
    runCalculator(kGradedCalculator);
}

const CalculatorDef& gradedSavingsCalculator() {
    return kGradedCalculator;
}

tui::Form gradedSavingsForm() {
    g_extras[GF_START_DATE] = tui::FieldExtra{.date = &g_graded.input.startDate};
    const int count = report::showsDates() ? kGradedSavingsFieldCount : kFieldsWithoutDates;
    return makeForm(kGradedFields, count, g_graded.input.values.data(), g_extras,
                    computeGradedSavings);
}

int computeGradedSavings(int) {
    const auto& v = g_graded.input.values;
    // The inflation rate is not checked.
    const auto out = model::gradedSavings(
        model::SavingsGoalInput{.years = v[GF_YEARS],
                                .months = v[GF_MONTHS],
                                .rate = v[GF_RATE],
                                .goal = v[GF_GOAL],
                                .inflation = v[GF_INFLATION],
                                .frequency = finance::compoundingFrequency(),
                                .start = firstDateFor(g_graded.input.startDate)});
    if (!acceptPlan(out.rejection, out.result.periods)) return -1;
    const model::SavingsGoalResult& r = out.result;
    showResultLabels(kResultLabel);
    showDepositsLabel(r.periods.frequency);
    blankResultRow();
    showResultAmount(r.deposit, kDepositEnd);
    g_graded.results = GradedSavingsResults{
        .plan = depositPlanOf(r.periods, r.deposit, r.grade, g_graded.input.startDate),
        .perYear = r.periods.perYear,
        .goal = r.goal,
        .inflation = v[GF_INFLATION],
        .years = r.years,
        .months = r.months,
    };
    clearTableArea();
    return 0;
}

void printGradedSavingsSummary() {
    const GradedSavingsResults& r = g_graded.results;
    printBanner(kBanner);
    printSummaryMoney("Savings Goal  : ", r.goal, 6);
    report::reportNewline();
    printPlanTermLine("Term of Plan  : %u   Years &  %u Months", r.years, r.months);
    printRateLine(r.perYear * r.plan.rate * 100);
    printDepositsLine("Begin Deposits: ", r.plan.deposit, r.plan.frequency);
    report::reportText(kSummaryIndent);
    report::reportPrintf("Deposits will increase annually by : %.2f", r.inflation);
    report::reportText("%%");
    report::reportNewline();
    report::reportNewline();
}

}  // namespace calc
