// The withdrawal planner: the equal withdrawal that uses up a starting balance over a
// given time while the unused balance earns interest.
#pragma once

#include <array>

#include "calc/calc_pattern.h"
#include "calc/withdrawal_schedule.h"
#include "finance/dates.h"
#include "finance/kernel.h"

namespace calc {

// The form's fields, in form order; the index is also the value slot.
enum WithdrawalPlannerField : int {
    WL_YEARS = 0,
    WL_MONTHS = 1,
    WL_RATE = 2,             // annual interest on the unused balance, percent
    WL_STARTING_AMOUNT = 3,  // the balance at the start
    WL_FREQUENCY = 4,        // a Frequency index held as a real, from the "[SELECT]" list
    WL_FIRST_DATE = 5,       // kept in firstWithdrawalDate; its value slot is unused
    kWithdrawalPlannerFieldCount = 6,
};

// The inputs, one record for the whole run (zero at start); the frequency is set back to
// Monthly and the first withdrawal date to today at each entry.
struct WithdrawalPlannerInput {
    std::array<double, kWithdrawalPlannerFieldCount> values{};
    finance::PlanDate firstWithdrawalDate{};
};

struct WithdrawalPlannerState {
    WithdrawalPlannerInput input;
    // The last accepted computation.
    WithdrawalTerms terms;
    model::WithdrawalsResult result;  // the last accepted computation
    finance::Money startingAmount = 0.0;
    finance::Money withdrawal = 0.0;  // rounded to cents
};

WithdrawalPlannerState& withdrawalPlannerState();
// Everything back to the program-start state.
void resetWithdrawalPlannerState();

// Main-menu entry 8.
void runWithdrawalPlanner();

// The pieces of the calculator, for tests.
const CalculatorDef& withdrawalPlannerCalculator();
tui::Form withdrawalPlannerForm();
void drawWithdrawalPlannerLabels();
int computeWithdrawalPlanner(int field);
void printWithdrawalPlannerSummary();
TableEnd runWithdrawalPlannerTable(const TableRun& run);

}  // namespace calc
