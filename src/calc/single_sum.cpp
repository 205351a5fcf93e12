#include "calc/single_sum.h"
#include "calc/table_views.h"

#include "calc/savings_common.h"
#include "calc/schedule.h"
#include "config/color_scheme.h"
#include "model/single_sum.h"
#include "report/numtext.h"
#include "report/sink.h"
#include "report/tables.h"
#include "tui/screen.h"

namespace calc {

namespace {

using finance::Money;
using finance::PeriodCount;
using setup::color;

SingleSumState g_sum;

constexpr tui::MenuEntry kSingleSumEntries[] = {
    {15, " Screen:  Show Every Period"},
    {15, "          Show Yearly Totals"},
    {1, " Printer: Show Every Period"},
    {22, "          Show Yearly Totals"},
    {1, " Input:   Change Input Values"},
    {12, " <Return to Main Menu>"},
    {0, "*"},
};

constexpr tui::FormField kSingleSumFields[kSingleSumFieldCount] = {
    {2, 13, 2, 0, tui::FT_UNSIGNED},  {3, 13, 2, 0, tui::FT_UNSIGNED},
    {2, 20, 2, 2, tui::FT_PERCENT},   {2, 32, 10, 2, tui::FT_AMOUNT},
    {2, 50, 13, 0, tui::FT_COMPFREQ}, {3, 64, 10, 0, tui::FT_DATE},
};
constexpr int kFieldsWithoutDates = 5;

// Labels from row 1, column 3, by mode and OutputFormat.
constexpr int kLabelRow = 1;
constexpr int kLabelCol = 3;
constexpr const char* kPresentLabelsPlain[] = {
    "Accumulation      Rate       Future Value      Compounding                  ",
    "  Years :      ",
    " +Months:      ",
    "*",
};
constexpr const char* kPresentLabelsDated[] = {
    "Accumulation      Rate        Future Value     Compounding   Start Date",
    "  Years :                                                    (mm-dd-yy)",
    " +Months:      ",
    "*",
};
constexpr const char* kFutureLabelsPlain[] = {
    "Accumulation      Rate      Present Value      Compounding                  ",
    "  Years :     ",
    " +Months:      ",
    "*",
};
constexpr const char* kFutureLabelsDated[] = {
    "Accumulation      Rate       Present Value     Compounding   Start Date",
    "  Years :                                                    (mm-dd-yy)",
    " +Months:      ",
    "*",
};

constexpr const char* kPresentResultLabels = "    Present Value            Total Interest ";
constexpr const char* kFutureResultLabels = "     Future Value            Total Interest ";
constexpr int kResultEnd = 17;
constexpr int kInterestEnd = 42;

constexpr const char* kPresentBanner =
    "---------------------------------[ Present Value ]-----------------------------\n";
constexpr const char* kFutureBanner =
    "---------------------------------[ Future Value ]------------------------------\n";

// The table: the group's interest, the balance and the total interest ending at line
// positions 30, 50 and 71; the year subtotal of interest at 33; the total at column 33.
const TableView kSingleSumView{.layout = {.heading = kSingleSumHeading,
                                          .countLabel = report::kDepositNumber,
                                          .ends = {30, 50, 71},
                                          .subtotalTemplate = kSingleSumSubtotalTemplate,
                                          .subtotalScreenEnds = {33},
                                          .subtotalLineEnds = {33},
                                          .totalLabels = {"\n Total Interest: "}},
                               .paging = kDepositPaging};

tui::FieldExtra g_extras[kSingleSumFieldCount];

bool presentValueMode() {
    return g_sum.mode == SINGLE_SUM_PRESENT_VALUE;
}

void enterSingleSum() {
    startDateToday(g_sum.input.startDate);
}

void drawSingleSumLabels() {
    const bool dates = report::showsDates();
    const char* const* labels = presentValueMode()
                                    ? (dates ? kPresentLabelsDated : kPresentLabelsPlain)
                                    : (dates ? kFutureLabelsDated : kFutureLabelsPlain);
    writeLabels(kLabelRow, kLabelCol, labels);
}

void blankBeforeEdit() {
    if (!report::showsDates()) blankResultLines();
}

TableEnd runSingleSumTable(const TableRun& run) {
    return SingleSumSchedule(run);
}

CalculatorDef makeDefinition(const char* title) {
    CalculatorDef def;
    def.title = title;
    def.outputMenu = &kSingleSumMenu;
    def.enter = enterSingleSum;
    def.drawLabels = drawSingleSumLabels;
    def.form = singleSumForm;
    def.compute = computeSingleSum;
    def.beforeEdit = blankBeforeEdit;
    def.printSummary = printSingleSumSummary;
    def.runTable = runSingleSumTable;
    def.recomputeAfterEdit = false;
    return def;
}

const CalculatorDef kPresentValueCalculator = makeDefinition("[ Present Value ]");
const CalculatorDef kFutureValueCalculator = makeDefinition("[ Future Value ]");

}  // namespace

const tui::MenuDef kSingleSumMenu = {"[ Output Menu ]", kSingleSumEntries};

SingleSumState& singleSumState() {
    return g_sum;
}

void resetSingleSumState() {
    g_sum = SingleSumState{};
}

void runPresentValue() {
    g_sum.mode = SINGLE_SUM_PRESENT_VALUE;
    runCalculator(kPresentValueCalculator);
}

void runFutureValue() {
    g_sum.mode = SINGLE_SUM_FUTURE_VALUE;
    runCalculator(kFutureValueCalculator);
}

const CalculatorDef& singleSumCalculator() {
    return presentValueMode() ? kPresentValueCalculator : kFutureValueCalculator;
}

tui::Form singleSumForm() {
    g_extras[SSF_START_DATE] = tui::FieldExtra{.date = &g_sum.input.startDate};
    const int count = report::showsDates() ? kSingleSumFieldCount : kFieldsWithoutDates;
    return makeForm(kSingleSumFields, count, g_sum.input.values.data(), g_extras, computeSingleSum);
}

int computeSingleSum(int) {
    const auto& v = g_sum.input.values;
    // A term shorter than one period leaves the amount as it is: the result is the amount
    // itself and the table has no rows.
    const model::SingleSumInput in{.years = v[SSF_YEARS],
                                   .months = v[SSF_MONTHS],
                                   .rate = v[SSF_RATE],
                                   .amount = v[SSF_AMOUNT],
                                   .frequency = finance::compoundingFrequency(),
                                   .start = firstDateFor(g_sum.input.startDate)};
    const bool present = presentValueMode();
    const auto out = present ? model::presentValueOfSum(in) : model::futureValueOfSum(in);
    if (!acceptPlan(out.rejection, out.result.periods)) return -1;
    const model::SingleSumResult& r = out.result;
    showResultLabels(present ? kPresentResultLabels : kFutureResultLabels);
    blankResultRow();
    showResultAmount(present ? r.presentValue : r.futureValue, kResultEnd);
    showResultAmount(r.interest, kInterestEnd);
    g_sum.results = SingleSumResults{
        .frequency = r.periods.frequency,
        .perYear = r.periods.perYear,
        .n = r.periods.n,
        .i = r.periods.i,
        .presentValue = r.presentValue,
        .futureValue = r.futureValue,
        .rate = r.rate,
        .years = r.years,
        .months = r.months,
        .start = g_sum.input.startDate,
    };
    clearTableArea();
    return 0;
}

void printSingleSumSummary() {
    const SingleSumResults& r = g_sum.results;
    printBanner(presentValueMode() ? kPresentBanner : kFutureBanner);
    printSummaryMoney("Present Value : ", r.presentValue, 6);
    report::reportNewline();
    printSummaryMoney("Future Value  : ", r.futureValue, 6);
    report::reportNewline();
    printPlanTermLine("Term of Plan  : %u  Years  &  %u Months", r.years, r.months);
    printRateLine(r.rate);
    report::reportText(kSummaryIndent);
    report::reportText("Compounding is: ");
    report::reportText(finance::frequencyName(r.frequency));
    report::reportNewline();
    report::reportNewline();
}

TableEnd SingleSumSchedule(const TableRun& run) {
    const SingleSumResults& r = g_sum.results;
    const model::Schedule schedule{.kind = model::SCHED_SINGLE_SUM,
                                   .frequency = r.frequency,
                                   .n = r.n,
                                   .i = r.i,
                                   .opening = r.presentValue};
    return runSchedule(kSingleSumView, schedule, tableContextFor(r.frequency, r.start), run);
}

const TableView& singleSumView() {
    return kSingleSumView;
}

}  // namespace calc
