#include "calc/single_sum.h"

#include "calc/savings_common.h"
#include "calc/schedule.h"
#include "config/color_scheme.h"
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

// The table: a period's interest, the balance and the total interest; a row shows the
// group's interest. The interest of the period that reaches a new year belongs to it.
enum SingleSumQuantity : int { Q_INTEREST, Q_BALANCE, Q_TOTAL_INTEREST };
constexpr ScheduleDef kSingleSumTable = [] {
    ScheduleDef d;
    d.heading = kSingleSumHeading;
    d.countLabel = report::kDepositNumber;
    d.columns = {{{Q_INTEREST, COL_GROUP_SUM, 30},
                  {Q_BALANCE, COL_PERIOD, 50},
                  {Q_TOTAL_INTEREST, COL_PERIOD, 71}}};
    d.columnCount = 3;
    d.subtotal.templateText = kSingleSumSubtotalTemplate;
    d.subtotal.count = 1;
    d.subtotal.amounts[0] = {Q_INTEREST, SUB_CLOSING_IN_NEW_YEAR, 33, 33};
    d.subtotal.newlines = 2;
    d.paging = kDepositPaging;
    d.advanceBeforeFirst = true;
    d.januaryOpensYearBefore = false;
    return d;
}();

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

TableEnd runSingleSumTable(bool yearly) {
    return SingleSumSchedule(yearly ? static_cast<PeriodCount>(g_sum.results.perYear)
                                    : PeriodCount{1});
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
    showComputing();

    // A term shorter than one period leaves the amount as it is: the result is the amount
    // itself and the table has no rows.
    if (termAmountRateRejected(v[SSF_YEARS], v[SSF_MONTHS], v[SSF_RATE], v[SSF_AMOUNT]))
        return rejectInputs();
    const PlanPeriods p = planPeriods(v[SSF_YEARS], v[SSF_MONTHS], v[SSF_RATE]);
    // A dated table must end by the year 9999: its dates have four-digit years.
    if (tableDatesTooLate(kSingleSumTable, p.frequency, g_sum.input.startDate, p.n))
        return rejectInputs(kDatesTooLateLines);

    const Money amount = v[SSF_AMOUNT];
    const bool present = presentValueMode();
    const Money result = present ? finance::presentValueOfSum(amount, p.i, p.n)
                                 : finance::futureValueOfSum(amount, p.i, p.n);
    const Money interest = present ? amount - result : result - amount;

    showResultLabels(present ? kPresentResultLabels : kFutureResultLabels);
    blankResultRow();
    showResultAmount(result, kResultEnd);
    showResultAmount(interest, kInterestEnd);

    g_sum.results = SingleSumResults{
        .frequency = p.frequency,
        .perYear = p.perYear,
        .n = p.n,
        .i = p.i,
        .presentValue = present ? result : amount,
        .futureValue = present ? amount : result,
        .rate = v[SSF_RATE],
        .years = v[SSF_YEARS],
        .months = v[SSF_MONTHS],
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

TableEnd SingleSumSchedule(PeriodCount group) {
    const SingleSumResults& r = g_sum.results;
    Money balance = r.presentValue;
    Money totalInterest = 0;
    const TableEnd end = runSchedule(kSingleSumTable, report::tableContext(r.frequency, r.start),
                                     r.n, group, [&](unsigned, SchedulePeriod& out) {
                                         const Money interest = balance * r.i;
                                         balance += interest;
                                         totalInterest += interest;
                                         out.values = {interest, balance, totalInterest};
                                     });
    if (end == TABLE_COMPLETE && report::reportEcho()) {
        report::reportText("\n Total Interest: ");
        report::moneyToReport(totalInterest, 33);
    }
    return end;
}

}  // namespace calc
