// Graded savings: the first year's deposit toward a savings goal when the deposits grow
// every year by an inflation (grading) rate.
#pragma once

#include <array>

#include "calc/calc_pattern.h"
#include "calc/deposit_schedule.h"
#include "finance/dates.h"
#include "finance/kernel.h"

namespace calc {

// The form's fields, in form order; the index is also the value slot.
enum GradedSavingsField : int {
    GF_YEARS = 0,
    GF_MONTHS = 1,
    GF_RATE = 2,         // annual interest rate in percent
    GF_INFLATION = 3,    // yearly growth of the deposits in percent
    GF_GOAL = 4,         // the savings goal
    GF_COMPOUNDING = 5,  // the shared compounding selection holds it; the slot is unused
    GF_START_DATE = 6,   // kept in startDate; the slot is unused
    kGradedSavingsFieldCount = 7,
};

// The graded savings inputs, kept from one use to the next (all zero at start-up); the
// start date becomes today at each entry.
struct GradedSavingsInput {
    std::array<double, kGradedSavingsFieldCount> values{};
    finance::PlanDate startDate{};
};

// What the last accepted computation derived.
struct GradedSavingsResults {
    DepositPlan plan;  // the first deposit D, i, the grade g / 100, N, frequency, start
    int perYear = 12;
    finance::Money goal = 0;
    double inflation = 0;  // in percent, as entered
    double years = 0;
    double months = 0;
};

struct GradedSavingsState {
    GradedSavingsInput input;
    GradedSavingsResults results;
};

GradedSavingsState& gradedSavingsState();
void resetGradedSavingsState();

// Main-menu entry 9.
void runGradedSavings();

// The pieces of the calculator, for tests.
const CalculatorDef& gradedSavingsCalculator();
tui::Form gradedSavingsForm();
int computeGradedSavings(int field);
void printGradedSavingsSummary();

}  // namespace calc
