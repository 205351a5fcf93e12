// Present and future value of a single sum: the sum that, deposited now, grows to a given
// future amount (present-value mode), or what a sum deposited now grows to (future-value
// mode). Both modes share one input record, one screen and one period table.
#pragma once

#include <array>

#include "calc/calc_pattern.h"
#include "finance/dates.h"
#include "finance/frequency.h"
#include "finance/kernel.h"

namespace calc {

// The form's fields, in form order; the index is also the value slot.
enum SingleSumField : int {
    SSF_YEARS = 0,
    SSF_MONTHS = 1,
    SSF_RATE = 2,         // annual interest rate in percent
    SSF_AMOUNT = 3,       // the future amount (present value), the sum deposited (future value)
    SSF_COMPOUNDING = 4,  // the shared compounding selection holds it; the slot is unused
    SSF_START_DATE = 5,   // kept in startDate; the slot is unused
    kSingleSumFieldCount = 6,
};

// The inputs of both modes, kept from one use to the next (all zero at start-up); the start
// date becomes today at each entry.
struct SingleSumInput {
    std::array<double, kSingleSumFieldCount> values{};
    finance::PlanDate startDate{};
};

enum SingleSumMode : int {
    SINGLE_SUM_PRESENT_VALUE = 0,
    SINGLE_SUM_FUTURE_VALUE = 1,
};

// What the last accepted computation derived. The result is kept unrounded; amounts are
// rounded to cents when shown.
struct SingleSumResults {
    int frequency = finance::FREQ_MONTHLY;
    int perYear = 12;
    finance::PeriodCount n = 0;
    finance::Rate i = 0;
    finance::Money presentValue = 0;  // the table's opening balance
    finance::Money futureValue = 0;
    double rate = 0;  // as entered, in percent
    double years = 0;
    double months = 0;
    finance::PlanDate start{};
};

struct SingleSumState {
    SingleSumInput input;
    SingleSumMode mode = SINGLE_SUM_PRESENT_VALUE;
    SingleSumResults results;
};

SingleSumState& singleSumState();
void resetSingleSumState();

// Main-menu entries 5 (present value of a future amount) and 6 (future value of a single
// deposit).
void runPresentValue();
void runFutureValue();

inline constexpr const char* kSingleSumHeading =
    "Yr  Mo  Dep#          Interest             Balance       Total Interest";
inline constexpr const char* kSingleSumSubtotalTemplate = "1981 Interest:                      ";

// The pieces of the calculator, for tests.
extern const tui::MenuDef kSingleSumMenu;
const CalculatorDef& singleSumCalculator();
tui::Form singleSumForm();
// The compute step of the current mode.
int computeSingleSum(int field);
void printSingleSumSummary();

// The period table, a row every period or yearly samples:
// each period's interest on the balance, starting from the present value; the rows show
// the group's interest, the balance and the total interest. Dated tables close each
// calendar year with its interest; a printed table that runs to its end is followed by
// its total interest. Nothing in the inputs or the results changes.
TableEnd SingleSumSchedule(const TableRun& run);

}  // namespace calc
