#include "calc/graded_withdrawals.h"

#include "calc/frequency_menus.h"
#include "report/sink.h"
#include "report/tables.h"

namespace calc {

namespace {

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

const WithdrawalCalculator kDescription = [] {
    WithdrawalCalculator c;
    c.title = "[ Present Value of Graded Withdrawals ]";
    c.outputMenu = &kPresentValueInstallmentsMenu;
    c.banner = kBanner;
    c.fields = kFields;
    c.fieldCount = kGradedWithdrawalFieldCount;
    c.fieldsWithoutDates = kFieldsWithoutDates;
    c.labelsPlain = kLabelsPlain;
    c.labelsDated = kLabelsDated;
    c.slots = {.years = GW_YEARS,
               .months = GW_MONTHS,
               .rate = GW_BALANCE_RATE,
               .amount = GW_WITHDRAWAL,
               .inflation = GW_INFLATION_RATE,
               .frequency = GW_FREQUENCY,
               .date = GW_FIRST_DATE};
    // The inflation rate may be anything, 0 included (level withdrawals).
    c.model = model::gradedWithdrawals;
    c.results = {{{6, "Present Value is : ", WF_PRESENT_VALUE}}};
    c.summary = {{{WS_AMOUNT, "Amount of each withdrawal       : ", WF_WITHDRAWAL},
                  {WS_TERM, "", WF_WITHDRAWAL},
                  {WS_RATE, "Interest rate on unused balance : ", WF_BALANCE_RATE},
                  {WS_COUNT, "", WF_WITHDRAWAL},
                  {WS_RATE, "Inflation (grading) rate        : ", WF_INFLATION_RATE},
                  {WS_AMOUNT, "Present Value of Graded Withdrawals : ", WF_PRESENT_VALUE}}};
    c.summaryCount = 6;
    return c;
}();

WithdrawalState g_graded;
const CalculatorDef kCalculator = withdrawalDefinition<kDescription, g_graded>();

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

}  // namespace calc
