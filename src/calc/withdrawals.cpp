#include "calc/withdrawals.h"

#include "calc/frequency_menus.h"
#include "report/sink.h"
#include "report/tables.h"

namespace calc {

namespace {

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

const WithdrawalCalculator kDescription = [] {
    WithdrawalCalculator c;
    c.title = "[ Present Value of Withdrawals ]";
    c.outputMenu = &kPresentValueInstallmentsMenu;
    c.banner = kBanner;
    c.fields = kFields;
    c.fieldCount = kWithdrawalPlanFieldCount;
    c.fieldsWithoutDates = kFieldsWithoutDates;
    c.labelsPlain = kLabelsPlain;
    c.labelsDated = kLabelsDated;
    c.model = model::presentValueOfWithdrawals;
    c.results = {
        {{5, "Present Value is : ", WF_PRESENT_VALUE}, {6, "Total withdrawals: ", WF_TOTAL}}};
    c.summary = {{{WS_AMOUNT, "Amount of each withdrawal       : ", WF_WITHDRAWAL},
                  {WS_TERM, "", WF_WITHDRAWAL},
                  {WS_RATE, "Interest rate on unused balance : ", WF_BALANCE_RATE},
                  {WS_COUNT, "", WF_WITHDRAWAL},
                  {WS_AMOUNT, "Total amount withdrawn          : ", WF_TOTAL},
                  {WS_AMOUNT, "Present value of installments   : ", WF_PRESENT_VALUE}}};
    c.summaryCount = 6;
    return c;
}();

WithdrawalState g_plan;
const CalculatorDef kCalculator = withdrawalDefinition<kDescription, g_plan>();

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

}  // namespace calc
