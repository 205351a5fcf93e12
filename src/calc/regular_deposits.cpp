#include "calc/regular_deposits.h"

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

TableEnd runRegularTable(const TableRun& run) {
    return DepositSchedule(g_regular.results.plan, run);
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
    // A term shorter than one period gives no deposit: the future value is $0.00 and the
    // table has no rows.
    const auto out = model::regularDeposits(
        model::RegularDepositsInput{.years = v[RF_YEARS],
                                    .months = v[RF_MONTHS],
                                    .rate = v[RF_RATE],
                                    .deposit = v[RF_DEPOSIT],
                                    .frequency = finance::compoundingFrequency(),
                                    .start = firstDateFor(g_regular.input.startDate)});
    if (!acceptPlan(out.rejection, out.result.periods)) return -1;
    const model::RegularDepositsResult& r = out.result;
    showResultLabels(kResultLabels);
    blankResultRow();
    showResultAmount(r.futureValue, kValueEnd);
    showResultAmount(r.totalDeposits, kTotalEnd);
    showResultAmount(r.interest, kInterestEnd);
    g_regular.results = RegularDepositResults{
        .plan = depositPlanOf(r.periods, r.deposit, 0.0, g_regular.input.startDate),
        .perYear = r.periods.perYear,
        .futureValue = r.futureValue,
        .totalDeposits = r.totalDeposits,
        .interest = r.interest,
        .years = r.years,
        .months = r.months,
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
