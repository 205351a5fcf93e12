#include "calc/regular_deposits.h"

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

RegularDepositState g_regular;

constexpr tui::MenuEntry kRegularDepositsEntries[] = {
    {15, " Screen:  Show Every Period"},
    {15, "          Show Yearly Totals"},
    {1, " Printer: Show Every Period"},
    {22, "          Show Yearly Totals"},
    {1, " Input:   Change Input Values"},
    {12, " <Return to Main Menu>"},
    {0, "*"},
};

constexpr tui::FormField kRegularFields[kRegularDepositFieldCount] = {
    {2, 13, 2, 0, tui::FT_UNSIGNED},  {3, 13, 2, 0, tui::FT_UNSIGNED},
    {2, 20, 2, 2, tui::FT_PERCENT},   {2, 32, 9, 2, tui::FT_AMOUNT},
    {2, 50, 13, 0, tui::FT_COMPFREQ}, {3, 64, 10, 0, tui::FT_DATE},
};
constexpr int kFieldsWithoutDates = 5;

constexpr int kLabelRow = 1;
constexpr int kLabelCol = 3;
constexpr const char* kLabelsPlain[] = {
    "Accumulation      Rate      Deposit Amount       Frequency                  ",
    "  Years :       ",
    " +Months:       ",
    "*",
};
constexpr const char* kLabelsDated[] = {
    "Accumulation      Rate      Deposit Amount       Frequency   Start Date",
    "  Years :                                                    (mm-dd-yy)",
    " +Months:       ",
    "*",
};

constexpr const char* kResultLabels =
    "     Future Value            Total of Deposits           Interest Earned";
constexpr int kValueEnd = 17;
constexpr int kTotalEnd = 44;
constexpr int kInterestEnd = 70;

constexpr const char* kBanner =
    "---------------------[ Future Value of Regular Deposits ]----------------------\n";

tui::FieldExtra g_extras[kRegularDepositFieldCount];

void enterRegular() {
    startDateToday(g_regular.input.startDate);
}

void drawRegularLabels() {
    writeLabels(kLabelRow, kLabelCol, report::showsDates() ? kLabelsDated : kLabelsPlain);
}

// Before "Change Input Values": without dates the result lines go; with dates nothing.
void blankBeforeEdit() {
    if (!report::showsDates()) blankResultLines();
}

TableEnd runRegularTable(bool yearly) {
    const RegularDepositResults& r = g_regular.results;
    return DepositSchedule(r.plan, yearly ? static_cast<PeriodCount>(r.perYear) : PeriodCount{1});
}

const CalculatorDef kRegularCalculator = [] {
    CalculatorDef def;
    def.title = "[ Future Value of Regular Deposits ]";
    def.outputMenu = &kRegularDepositsMenu;
    def.enter = enterRegular;
    def.drawLabels = drawRegularLabels;
    def.form = regularDepositsForm;
    def.compute = computeRegularDeposits;
    def.beforeEdit = blankBeforeEdit;
    def.printSummary = printRegularDepositsSummary;
    def.runTable = runRegularTable;
    def.recomputeAfterEdit = false;
    return def;
}();

}  // namespace

const tui::MenuDef kRegularDepositsMenu = {"[ Regular Deposits Menu ]", kRegularDepositsEntries};

RegularDepositState& regularDepositState() {
    return g_regular;
}

void resetRegularDepositState() {
    g_regular = RegularDepositState{};
}

void runRegularDeposits() {
    runCalculator(kRegularCalculator);
}

const CalculatorDef& regularDepositsCalculator() {
    return kRegularCalculator;
}

tui::Form regularDepositsForm() {
    g_extras[RF_START_DATE] = tui::FieldExtra{.date = &g_regular.input.startDate};
    const int count = report::showsDates() ? kRegularDepositFieldCount : kFieldsWithoutDates;
    return makeForm(kRegularFields, count, g_regular.input.values.data(), g_extras,
                    computeRegularDeposits);
}

int computeRegularDeposits(int) {
    const auto& v = g_regular.input.values;
    showComputing();

    // A term shorter than one period gives no deposit: the future value is $0.00 and the
    // table has no rows.
    if (termAmountRateRejected(v[RF_YEARS], v[RF_MONTHS], v[RF_RATE], v[RF_DEPOSIT]))
        return rejectInputs();
    const PlanPeriods p = planPeriods(v[RF_YEARS], v[RF_MONTHS], v[RF_RATE]);
    // A dated table must end by the year 9999: its dates have four-digit years.
    if (depositDatesTooLate(p.frequency, g_regular.input.startDate, p.n))
        return rejectInputs(kDatesTooLateLines);

    const Money deposit = v[RF_DEPOSIT];
    const Money future = finance::roundToCents(finance::annuityDueFutureValue(deposit, p.i, p.n));
    const Money total = p.n * deposit;
    const Money interest = p.i == 0 ? 0.0 : future - total;

    showResultLabels(kResultLabels);
    blankResultRow();
    showResultAmount(future, kValueEnd);
    showResultAmount(total, kTotalEnd);
    showResultAmount(interest, kInterestEnd);

    g_regular.results = RegularDepositResults{
        .plan = DepositPlan{.deposit = deposit,
                            .rate = p.i,
                            .grade = 0.0,
                            .n = p.n,
                            .frequency = p.frequency,
                            .start = g_regular.input.startDate},
        .perYear = p.perYear,
        .futureValue = future,
        .totalDeposits = total,
        .interest = interest,
        .years = v[RF_YEARS],
        .months = v[RF_MONTHS],
    };
    clearTableArea();
    return 0;
}

void printRegularDepositsSummary() {
    const RegularDepositResults& r = g_regular.results;
    printBanner(kBanner);
    printSummaryMoney("Future Balance: ", r.futureValue, 6);
    report::reportNewline();
    printPlanTermLine("Term of Plan  : %u   Years  &  %u Months", r.years, r.months);
    printRateLine(r.perYear * r.plan.rate * 100);
    printDepositsLine("Deposits are  : ", r.plan.deposit, r.plan.frequency);
    report::reportNewline();
}

}  // namespace calc
