// Present value of withdrawals: the balance needed now to support equal withdrawals at a
// chosen frequency for a given time, while the unused balance earns interest.
#pragma once

#include <array>

#include "calc/calc_pattern.h"
#include "calc/withdrawal_schedule.h"
#include "finance/dates.h"
#include "finance/kernel.h"

namespace calc {

// The form's fields, in form order; the index is also the value slot.
enum WithdrawalPlanField : int {
    WP_YEARS = 0,
    WP_MONTHS = 1,
    WP_RATE = 2,        // annual interest on the unused balance, percent
    WP_WITHDRAWAL = 3,  // the amount of each withdrawal
    WP_FREQUENCY = 4,   // a Frequency index held as a real, from the "[SELECT]" list
    WP_FIRST_DATE = 5,  // kept in firstWithdrawalDate; its value slot is unused
    kWithdrawalPlanFieldCount = 6,
};

// The inputs, one record for the whole run (zero at start); the frequency is set back to
// Monthly and the first withdrawal date to today at each entry.
struct WithdrawalPlanInput {
    std::array<double, kWithdrawalPlanFieldCount> values{};
    finance::PlanDate firstWithdrawalDate{};
};

struct WithdrawalPlanState {
    WithdrawalPlanInput input;
    // The last accepted computation.
    WithdrawalTerms terms;
    model::WithdrawalsResult result;  // the last accepted computation
    finance::Money withdrawal = 0.0;
    finance::Money presentValue = 0.0;  // rounded to cents
};

WithdrawalPlanState& withdrawalPlanState();
// Everything back to the program-start state.
void resetWithdrawalPlanState();

// Main-menu entry 7.
void runPresentValueOfWithdrawals();

// The pieces of the calculator, for tests.
const CalculatorDef& presentValueOfWithdrawalsCalculator();
tui::Form withdrawalPlanForm();
void drawWithdrawalPlanLabels();
int computeWithdrawalPlan(int field);
void printWithdrawalPlanSummary();
// The table: every withdrawal, or yearly rows.
TableEnd runWithdrawalPlanTable(const TableRun& run);

}  // namespace calc
