#include "calc/graded_savings.h"

#include "calc/savings_common.h"
#include "config/color_scheme.h"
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

TableEnd runGradedTable(bool yearly) {
    const GradedSavingsResults& r = g_graded.results;
    return DepositSchedule(r.plan, yearly ? static_cast<PeriodCount>(r.perYear) : PeriodCount{1});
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
    showComputing();

    // The inflation rate is not checked. A term shorter than one period would divide by
    // zero in the deposit formulas and is refused like a zero term.
    const PlanPeriods p = planPeriods(v[GF_YEARS], v[GF_MONTHS], v[GF_RATE]);
    if (termAmountRateRejected(v[GF_YEARS], v[GF_MONTHS], v[GF_RATE], v[GF_GOAL]))
        return rejectInputs();
    if (p.n == 0) return rejectInputs(kNoPeriodLines);
    // A dated table must end by the year 9999: its dates have four-digit years.
    if (depositDatesTooLate(p.frequency, g_graded.input.startDate, p.n))
        return rejectInputs(kDatesTooLateLines);

    const auto perYear = static_cast<PeriodCount>(p.perYear);
    const Money first = v[GF_INFLATION] > 0
                            ? finance::gradedSinkingFundDeposit(v[GF_GOAL], v[GF_INFLATION],
                                                                v[GF_RATE], p.n, perYear)
                            : finance::sinkingFundDeposit(v[GF_GOAL], v[GF_RATE], p.n, perYear);
    const Money deposit = finance::roundToCents(first);

    showResultLabels(kResultLabel);
    showDepositsLabel(p.frequency);
    blankResultRow();
    showResultAmount(deposit, kDepositEnd);

    g_graded.results = GradedSavingsResults{
        .plan = DepositPlan{.deposit = deposit,
                            .rate = p.i,
                            .grade = v[GF_INFLATION] / 100,
                            .n = p.n,
                            .frequency = p.frequency,
                            .start = g_graded.input.startDate},
        .perYear = p.perYear,
        .goal = v[GF_GOAL],
        .inflation = v[GF_INFLATION],
        .years = v[GF_YEARS],
        .months = v[GF_MONTHS],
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
