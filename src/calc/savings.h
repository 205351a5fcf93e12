// The savings planner: the level deposit, made at the start of every period, that reaches
// a savings goal in a given time.
#pragma once

#include <array>

#include "calc/calc_pattern.h"
#include "calc/deposit_schedule.h"
#include "finance/dates.h"
#include "finance/kernel.h"

namespace calc {

// The form's fields, in form order; the index is also the value slot.
enum SavingsField : int {
    SF_YEARS = 0,
    SF_MONTHS = 1,
    SF_RATE = 2,         // annual interest rate in percent
    SF_GOAL = 3,         // the savings goal
    SF_COMPOUNDING = 4,  // the shared compounding selection holds it; the slot is unused
    SF_START_DATE = 5,   // kept in startDate; the slot is unused
    kSavingsFieldCount = 6,
};

// The savings inputs, kept from one use of the calculator to the next (all zero at
// start-up); the start date becomes today at each entry.
struct SavingsPlanInput {
    std::array<double, kSavingsFieldCount> values{};
    finance::PlanDate startDate{};
};

// What the last accepted computation derived; the tables and the summary use these.
struct SavingsResults {
    DepositPlan plan;                  // D, i, N, the frequency and the start date
    int perYear = 12;                  // P
    finance::Money totalDeposits = 0;  // N × D
    finance::Money interest = 0;       // goal − N × D, 0 when the rate is 0
    finance::Money goal = 0;
    double years = 0;  // the term as entered
    double months = 0;
};

struct SavingsPlanState {
    SavingsPlanInput input;
    SavingsResults results;
};

SavingsPlanState& savingsPlanState();
// Everything back to the program-start state.
void resetSavingsPlanState();

// Main-menu entry 3.
void runSavingsPlanner();

// The pieces of the calculator, for tests.
const CalculatorDef& savingsCalculator();
// The form for the current OutputFormat (the start date only with dates).
tui::Form savingsForm();
// The compute step (also the form's recompute action; the field index is ignored).
int computeSavingsPlan(int field);
void printSavingsSummary();

}  // namespace calc
