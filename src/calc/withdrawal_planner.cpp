#include "calc/withdrawal_planner.h"

#include "calc/frequency_menus.h"
#include "report/sink.h"
#include "report/tables.h"

namespace calc {

namespace {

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

const WithdrawalCalculator kDescription = [] {
    WithdrawalCalculator c;
    c.title = "[ Withdrawal Planner ]";
    c.outputMenu = &kWithdrawalPlannerMenu;
    c.banner = kBanner;
    c.fields = kFields;
    c.fieldCount = kWithdrawalPlannerFieldCount;
    c.fieldsWithoutDates = kFieldsWithoutDates;
    c.labelsPlain = kLabelsPlain;
    c.labelsDated = kLabelsDated;
    // A term shorter than one withdrawal period (6 months with Annual withdrawals) has no
    // withdrawal to spread the balance over; the model refuses it like a zero term.
    c.model = model::withdrawalPlanner;
    c.results = {{{5, "Withdrawal Amount: ", WF_WITHDRAWAL}, {6, "Total withdrawals: ", WF_TOTAL}}};
    c.summary = {{{WS_AMOUNT, "Beginning account balance       : ", WF_PRESENT_VALUE},
                  {WS_TERM, "", WF_WITHDRAWAL},
                  {WS_COUNT, "", WF_WITHDRAWAL},
                  {WS_RATE, "Interest rate on unused balance : ", WF_BALANCE_RATE},
                  {WS_AMOUNT, "Total of withdrawals            : ", WF_TOTAL},
                  {WS_AMOUNT, "Amount of each withdrawal       : ", WF_WITHDRAWAL}}};
    c.summaryCount = 6;
    return c;
}();

WithdrawalState g_planner;
const CalculatorDef kCalculator = withdrawalDefinition<kDescription, g_planner>();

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

}  // namespace calc
