#include "calc/withdrawals.h"

#include "calc/frequency_menus.h"
#include "report/sink.h"
#include "report/tables.h"

namespace calc {

namespace {

using finance::Money;
using finance::PeriodCount;

WithdrawalPlanState g_plan;

constexpr tui::FormField kFields[kWithdrawalPlanFieldCount] = {
    {3, 12, 2, 0, tui::FT_UNSIGNED}, {3, 25, 2, 0, tui::FT_UNSIGNED},
    {3, 32, 2, 2, tui::FT_PERCENT},  {3, 50, 8, 2, tui::FT_AMOUNT},
    {3, 65, 13, 0, tui::FT_PICK},    {5, 65, 10, 0, tui::FT_DATE},
};
constexpr int kFieldsWithoutDates = 5;

constexpr const char* kLabelsPlain[] = {
    "Duration of Plan          Interest Rate        Withdrawals   Frequency",
    "  Years:    + Months: ",
    "*",
};
constexpr const char* kLabelsDated[] = {
    "Duration of Plan          Interest Rate        Withdrawals   Frequency",
    "  Years:    + Months:      ",
    " ",
    kWithdrawalDateLabel,
    kWithdrawalDateFormatLabel,
    "*",
};

constexpr const char* kBanner =
    "-------------------[ Present Value of Regular Withdrawals ]--------------------\n";

tui::FieldExtra g_extras[kWithdrawalPlanFieldCount];

void enterWithdrawalPlan() {
    g_plan.input.values[WP_FREQUENCY] = finance::FREQ_MONTHLY;
    finance::todayDate(g_plan.input.firstWithdrawalDate);
}

const CalculatorDef kCalculator = [] {
    CalculatorDef def;
    def.title = "[ Present Value of Withdrawals ]";
    def.outputMenu = &kPresentValueInstallmentsMenu;
    def.enter = enterWithdrawalPlan;
    def.drawLabels = drawWithdrawalPlanLabels;
    def.form = withdrawalPlanForm;
    def.compute = computeWithdrawalPlan;
    def.beforeEdit = clearWithdrawalResults;
    def.printSummary = printWithdrawalPlanSummary;
    def.runTable = runWithdrawalPlanTable;
    return def;
}();

}  // namespace

WithdrawalPlanState& withdrawalPlanState() {
    return g_plan;
}

void resetWithdrawalPlanState() {
    g_plan = WithdrawalPlanState{};
}

void runPresentValueOfWithdrawals() {
    runCalculator(kCalculator);
}

const CalculatorDef& presentValueOfWithdrawalsCalculator() {
    return kCalculator;
}

tui::Form withdrawalPlanForm() {
    g_extras[WP_FREQUENCY] = tui::FieldExtra{.list = &kSelectFrequencyMenu};
    g_extras[WP_FIRST_DATE] = tui::FieldExtra{.date = &g_plan.input.firstWithdrawalDate};
    const int count = report::showsDates() ? kWithdrawalPlanFieldCount : kFieldsWithoutDates;
    return makeForm(kFields, count, g_plan.input.values.data(), g_extras, computeWithdrawalPlan);
}

void drawWithdrawalPlanLabels() {
    writeLabels(2, 3, report::showsDates() ? kLabelsDated : kLabelsPlain);
}

int computeWithdrawalPlan(int) {
    const auto& v = g_plan.input.values;
    const auto out = computeWithdrawals(model::presentValueOfWithdrawals, v[WP_YEARS], v[WP_MONTHS],
                                        v[WP_RATE], v[WP_WITHDRAWAL], 0.0, v[WP_FREQUENCY],
                                        g_plan.input.firstWithdrawalDate);
    if (!out.accepted()) return -1;
    g_plan.result = out.result;
    g_plan.terms = termsOf(out.result);
    g_plan.withdrawal = out.result.withdrawal;
    g_plan.presentValue = out.result.presentValue;
    showWithdrawalResult(5, "Present Value is : ", g_plan.presentValue);
    showWithdrawalResult(6, "Total withdrawals: ", out.result.total);
    clearTableArea();
    return 0;
}

void printWithdrawalPlanSummary() {
    const WithdrawalTerms& t = g_plan.terms;
    printBanner(kBanner);
    printSummaryAmount("Amount of each withdrawal       : ", g_plan.withdrawal);
    printWithdrawalTerm(t);
    printSummaryRate("Interest rate on unused balance : ", t.periodsPerYear * t.i * 100);
    printWithdrawalCount(t);
    printSummaryAmount("Total amount withdrawn          : ", t.n * g_plan.withdrawal);
    printSummaryAmount("Present value of installments   : ", g_plan.presentValue);
    report::reportNewline();
}

TableEnd runWithdrawalPlanTable(const TableRun& run) {
    return WithdrawalSchedule(g_plan.result, g_plan.input.firstWithdrawalDate, run);
}

}  // namespace calc
