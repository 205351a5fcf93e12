#include "calc/withdrawal_planner.h"

#include "calc/frequency_menus.h"
#include "report/sink.h"
#include "report/tables.h"

namespace calc {

namespace {

using finance::Money;
using finance::PeriodCount;

WithdrawalPlannerState g_planner;

constexpr tui::FormField kFields[kWithdrawalPlannerFieldCount] = {
    {3, 12, 2, 0, tui::FT_UNSIGNED}, {3, 25, 2, 0, tui::FT_UNSIGNED},
    {3, 32, 2, 2, tui::FT_PERCENT},  {3, 48, 9, 2, tui::FT_AMOUNT},
    {3, 65, 13, 0, tui::FT_PICK},    {5, 65, 10, 0, tui::FT_DATE},
};
constexpr int kFieldsWithoutDates = 5;

constexpr const char* kLabelsPlain[] = {
    "Withdrawal Duration       Interest Rate    Starting Amount   Frequency",
    "  Years:    + Months: ",
    "*",
};
constexpr const char* kLabelsDated[] = {
    "Withdrawal Duration       Interest Rate    Starting Amount   Frequency",
    "  Years:    + Months:      ",
    " ",
    kWithdrawalDateLabel,
    kWithdrawalDateFormatLabel,
    "*",
};

constexpr const char* kBanner =
    "----------------------------[ Withdrawal Planner ]-----------------------------\n";

tui::FieldExtra g_extras[kWithdrawalPlannerFieldCount];

void enterWithdrawalPlanner() {
    g_planner.input.values[WL_FREQUENCY] = finance::FREQ_MONTHLY;
    finance::todayDate(g_planner.input.firstWithdrawalDate);
}

const CalculatorDef kCalculator = [] {
    CalculatorDef def;
    def.title = "[ Withdrawal Planner ]";
    def.outputMenu = &kWithdrawalPlannerMenu;
    def.enter = enterWithdrawalPlanner;
    def.drawLabels = drawWithdrawalPlannerLabels;
    def.form = withdrawalPlannerForm;
    def.compute = computeWithdrawalPlanner;
    def.beforeEdit = clearWithdrawalResults;
    def.printSummary = printWithdrawalPlannerSummary;
    def.runTable = runWithdrawalPlannerTable;
    return def;
}();

}  // namespace

WithdrawalPlannerState& withdrawalPlannerState() {
    return g_planner;
}

void resetWithdrawalPlannerState() {
    g_planner = WithdrawalPlannerState{};
}

void runWithdrawalPlanner() {
    runCalculator(kCalculator);
}

const CalculatorDef& withdrawalPlannerCalculator() {
    return kCalculator;
}

tui::Form withdrawalPlannerForm() {
    g_extras[WL_FREQUENCY] = tui::FieldExtra{.list = &kSelectFrequencyMenu};
    g_extras[WL_FIRST_DATE] = tui::FieldExtra{.date = &g_planner.input.firstWithdrawalDate};
    const int count = report::showsDates() ? kWithdrawalPlannerFieldCount : kFieldsWithoutDates;
    return makeForm(kFields, count, g_planner.input.values.data(), g_extras,
                    computeWithdrawalPlanner);
}

void drawWithdrawalPlannerLabels() {
    writeLabels(2, 3, report::showsDates() ? kLabelsDated : kLabelsPlain);
}

int computeWithdrawalPlanner(int) {
    const auto& v = g_planner.input.values;
    // A term shorter than one withdrawal period (6 months with Annual withdrawals) has no
    // withdrawal to spread the balance over; the model refuses it like a zero term.
    const auto out = computeWithdrawals(model::withdrawalPlanner, v[WL_YEARS], v[WL_MONTHS],
                                        v[WL_RATE], v[WL_STARTING_AMOUNT], 0.0, v[WL_FREQUENCY],
                                        g_planner.input.firstWithdrawalDate);
    if (!out.accepted()) return -1;
    g_planner.result = out.result;
    g_planner.terms = termsOf(out.result);
    g_planner.startingAmount = out.result.presentValue;
    g_planner.withdrawal = out.result.withdrawal;
    showWithdrawalResult(5, "Withdrawal Amount: ", g_planner.withdrawal);
    showWithdrawalResult(6, "Total withdrawals: ", out.result.total);
    clearTableArea();
    return 0;
}

void printWithdrawalPlannerSummary() {
    const WithdrawalTerms& t = g_planner.terms;
    printBanner(kBanner);
    printSummaryAmount("Beginning account balance       : ", g_planner.startingAmount);
    printWithdrawalTerm(t);
    printWithdrawalCount(t);
    printSummaryRate("Interest rate on unused balance : ", t.periodsPerYear * t.i * 100);
    printSummaryAmount("Total of withdrawals            : ", t.n * g_planner.withdrawal);
    printSummaryAmount("Amount of each withdrawal       : ", g_planner.withdrawal);
    report::reportNewline();
}

TableEnd runWithdrawalPlannerTable(const TableRun& run) {
    return WithdrawalSchedule(g_planner.result, g_planner.input.firstWithdrawalDate, run);
}

}  // namespace calc
