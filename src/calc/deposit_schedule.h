// The deposit table that the savings planner, the graded savings planner and the future
// value of regular deposits share: a deposit at the start of every period, its interest
// for the period, the balance; optionally raised once a year by a grading rate.
#pragma once

#include "calc/calc_pattern.h"
#include "finance/dates.h"
#include "finance/frequency.h"
#include "finance/kernel.h"
#include "model/walk.h"

namespace calc {

inline constexpr const char* kDepositHeading =
    "Yr  Mo  Dep#          Deposits            Interest              Balance";
inline constexpr const char* kDepositSubtotalTemplate =
    "1981 Interest:                       Deposits:                ";

// What a deposit table runs on: the values of the calculator's last accepted computation.
struct DepositPlan {
    finance::Money deposit = 0.0;  // D, the first deposit
    finance::Rate rate = 0.0;      // i, the period rate
    double grade = 0.0;            // g, the yearly increase of D as a fraction; 0 for level
    finance::PeriodCount n = 0;    // N deposits
    int frequency = finance::FREQ_MONTHLY;
    finance::PlanDate start{};  // the first deposit's date; rows carry each period's end
};

// What a table that ran to its end came to.
using DepositTotals = model::DepositTotals;

// The figures of the whole table without writing it: each period B := B + D, I := B × i,
// B := B + I; with g > 0, D := roundToCents(D + D × g) after every P-th deposit from the
// second on (with Annual deposits the first increase follows the second deposit).
DepositTotals depositTotals(const DepositPlan& plan);

// The table with a row every deposit or yearly samples.
// A row shows the deposit (level: the group's deposits; graded: the current deposit), the
// group's interest and the balance; dated tables close each calendar year with its
// interest and deposits (the deposit that reaches a new year was made in the old one).
// A level table that runs to its end shows its total interest in place of the result row's
// interest; a printed one that runs to its end is followed by its total deposits and
// interest.
TableEnd DepositSchedule(const DepositPlan& plan, const TableRun& run);

}  // namespace calc
