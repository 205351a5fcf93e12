#include "calc/graded_withdrawals.h"

#include "calc/frequency_menus.h"
#include "report/sink.h"
#include "report/tables.h"

namespace calc {

namespace {

using finance::Money;
using finance::PeriodCount;

GradedWithdrawalState g_graded;

constexpr tui::FormField kFields[kGradedWithdrawalFieldCount] = {
    {3, 13, 2, 0, tui::FT_UNSIGNED}, {4, 13, 2, 0, tui::FT_UNSIGNED},
    {3, 39, 2, 2, tui::FT_PERCENT},  {4, 39, 2, 2, tui::FT_PERCENT},
    {3, 50, 7, 2, tui::FT_AMOUNT},   {3, 65, 13, 0, tui::FT_PICK},
    {5, 65, 10, 0, tui::FT_DATE},
};
constexpr int kFieldsWithoutDates = 6;

constexpr const char* kLabelsPlain[] = {
    "Duration of Plan       Interest Rates          Withdrawals   Frequency",
    "  Years :           Balance Rate  :       ",
    " +Months:           Inflation Rate:       ",
    "*",
};
constexpr const char* kLabelsDated[] = {
    "Duration of Plan       Interest Rates          Withdrawals   Frequency",
    "  Years :           Balance Rate  :       ",
    " +Months:           Inflation Rate:       ",
    kWithdrawalDateLabel,
    kWithdrawalDateFormatLabel,
    "*",
};

constexpr const char* kBanner =
    "-------------------[ Present Value of Graded Withdrawals ]---------------------\n";

tui::FieldExtra g_extras[kGradedWithdrawalFieldCount];

void enterGradedWithdrawals() {
    g_graded.input.values[GW_FREQUENCY] = finance::FREQ_MONTHLY;
    finance::todayDate(g_graded.input.firstWithdrawalDate);
}

const CalculatorDef kCalculator = [] {
    CalculatorDef def;
    def.title = "[ Present Value of Graded Withdrawals ]";
    def.outputMenu = &kPresentValueInstallmentsMenu;
    def.enter = enterGradedWithdrawals;
    def.drawLabels = drawGradedWithdrawalLabels;
    def.form = gradedWithdrawalForm;
    def.compute = computeGradedWithdrawals;
    def.beforeEdit = clearWithdrawalResults;
    def.printSummary = printGradedWithdrawalSummary;
    def.runTable = runGradedWithdrawalTable;
    return def;
}();

}  // namespace

GradedWithdrawalState& gradedWithdrawalState() {
    return g_graded;
}

void resetGradedWithdrawalState() {
    g_graded = GradedWithdrawalState{};
}

void runGradedWithdrawals() {
    runCalculator(kCalculator);
}

const CalculatorDef& gradedWithdrawalsCalculator() {
    return kCalculator;
}

tui::Form gradedWithdrawalForm() {
    g_extras[GW_FREQUENCY] = tui::FieldExtra{.list = &kSelectFrequencyMenu};
    g_extras[GW_FIRST_DATE] = tui::FieldExtra{.date = &g_graded.input.firstWithdrawalDate};
    const int count = report::showsDates() ? kGradedWithdrawalFieldCount : kFieldsWithoutDates;
    return makeForm(kFields, count, g_graded.input.values.data(), g_extras,
                    computeGradedWithdrawals);
}

void drawGradedWithdrawalLabels() {
    writeLabels(2, 3, report::showsDates() ? kLabelsDated : kLabelsPlain);
}

int computeGradedWithdrawals(int) {
    const auto& v = g_graded.input.values;
    // The inflation rate may be anything, 0 included (level withdrawals).
    const auto out = computeWithdrawals(model::gradedWithdrawals, v[GW_YEARS], v[GW_MONTHS],
                                        v[GW_BALANCE_RATE], v[GW_WITHDRAWAL], v[GW_INFLATION_RATE],
                                        v[GW_FREQUENCY], g_graded.input.firstWithdrawalDate);
    if (!out.accepted()) return -1;
    g_graded.result = out.result;
    g_graded.terms = termsOf(out.result);
    g_graded.withdrawal = out.result.withdrawal;
    g_graded.inflation = out.result.inflation;
    g_graded.presentValue = out.result.presentValue;
    showWithdrawalResult(6, "Present Value is : ", g_graded.presentValue);
    clearTableArea();
    return 0;
}

void printGradedWithdrawalSummary() {
    const WithdrawalTerms& t = g_graded.terms;
    printBanner(kBanner);
    printSummaryAmount("Amount of each withdrawal       : ", g_graded.withdrawal);
    printWithdrawalTerm(t);
    printSummaryRate("Interest rate on unused balance : ", t.periodsPerYear * t.i * 100);
    printWithdrawalCount(t);
    printSummaryRate("Inflation (grading) rate        : ", g_graded.inflation);
    printSummaryAmount("Present Value of Graded Withdrawals : ", g_graded.presentValue);
    report::reportNewline();
}

TableEnd runGradedWithdrawalTable(const TableRun& run) {
    return WithdrawalSchedule(g_graded.result, g_graded.input.firstWithdrawalDate, run);
}

}  // namespace calc
