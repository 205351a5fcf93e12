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
    const WithdrawalTerms t =
        beginWithdrawalCompute(v[GW_YEARS], v[GW_MONTHS], v[GW_BALANCE_RATE], v[GW_FREQUENCY]);
    // The inflation rate may be anything, 0 included (level withdrawals).
    if (termAmountRateRejected(v[GW_YEARS], v[GW_MONTHS], v[GW_BALANCE_RATE], v[GW_WITHDRAWAL]))
        return rejectInputs(kWithdrawalRejectedLines);
    if (withdrawalDatesTooLate(t, g_graded.input.firstWithdrawalDate))
        return rejectInputs(kDatesTooLateLines);

    g_graded.terms = t;
    g_graded.withdrawal = v[GW_WITHDRAWAL];
    g_graded.inflation = v[GW_INFLATION_RATE];
    g_graded.presentValue = finance::roundToCents(finance::gradedAnnuityPresentValue(
        g_graded.withdrawal, g_graded.inflation, v[GW_BALANCE_RATE], t.n,
        static_cast<PeriodCount>(t.periodsPerYear)));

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

TableEnd runGradedWithdrawalTable(bool yearly) {
    const WithdrawalTerms& t = g_graded.terms;
    const PeriodCount group = yearly ? static_cast<PeriodCount>(t.periodsPerYear) : PeriodCount{1};
    return WithdrawalSchedule(report::tableContext(t.frequency, g_graded.input.firstWithdrawalDate),
                              g_graded.withdrawal, t.i, g_graded.inflation / 100, t.n, group,
                              g_graded.presentValue);
}

}  // namespace calc
