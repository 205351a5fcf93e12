// The period walk: the one period-by-period walk behind every calculator table, as a pure
// function that yields row records (numbers and dates, no text).
//
// A calculator's result names its table as a Schedule (scheduleOf in each model header):
// the kind of walk, the number of periods, the period rate and the opening amounts. The
// walk works out each period, yields a row for every period (or every P periods and the
// last, "yearly samples"), and with calendar dates closes each calendar year with a
// subtotal row; deposit and single-sum tables end with a total row.
//
// The four kinds and their rows' values, in column order:
//   SCHED_AMORTIZATION  principal, interest, amount owed, total interest
//                       subtotal: interest, principal
//   SCHED_WITHDRAWALS   withdrawal, interest, balance, total interest
//                       subtotal: interest, withdrawals
//   SCHED_DEPOSITS      deposits, interest, balance
//                       subtotal: interest, deposits; total: deposits, interest
//   SCHED_SINGLE_SUM    interest, balance, total interest
//                       subtotal: interest; total: interest
// A yearly sample shows the sums over its periods where a column is a flow (deposits of a
// level plan, the interest of deposit and single-sum tables) and the period's own value
// otherwise (balances, totals so far, the loan's principal and interest, a graded deposit
// or withdrawal then in force).
//
// Rounding, grading and dates as the tables have always had them:
//  - loan and withdrawal interest is rounded to cents each period (0 below half a cent);
//    deposit and single-sum interest is not rounded;
//  - a graded deposit or withdrawal grows to roundToCents(x + x × g) after every P-th
//    period from the second on (with Annual periods the first raise follows the second);
//  - loan and withdrawal tables date their first row with the first date and step from
//    the second period on; a first date in January first closes the (empty) year before.
//    Deposit and single-sum rows carry the date at the end of their period (stepped before
//    every period, the first included) and their years start with the first date's year;
//  - the period that reaches a new calendar year counts its interest (and a loan's
//    principal) for the new year, and a deposit or withdrawal (made or taken in the old
//    year) for the old one.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "model/model.h"

namespace model {

enum ScheduleKind : int {
    SCHED_AMORTIZATION = 0,
    SCHED_WITHDRAWALS = 1,
    SCHED_DEPOSITS = 2,
    SCHED_SINGLE_SUM = 3,
};

// What a table walks: the figures of a calculator's accepted result.
struct Schedule {
    ScheduleKind kind = SCHED_AMORTIZATION;
    int frequency = finance::FREQ_MONTHLY;
    PeriodCount n = 0;    // periods
    Rate i = 0.0;         // period rate
    Money opening = 0.0;  // loan amount, starting balance or present value; 0 for deposits
    Money payment = 0.0;  // the payment, the (first) withdrawal or the (first) deposit
    double grade = 0.0;   // yearly raise of withdrawals or deposits as a fraction; 0 level
};

// How a table is labelled: by period numbers, or by calendar dates from the first date.
struct TableContext {
    int frequency = finance::FREQ_MONTHLY;
    bool dated = false;
    finance::PlanDate first{};  // the first date (dated tables only)
};

// The context of a schedule's table: its frequency, dated when a first date is given.
TableContext tableContextOf(const Schedule& schedule, const FirstDate& first);

// Every period, or yearly samples (a row every P periods and for the last).
enum Sampling : int {
    EVERY_PERIOD = 0,
    YEARLY_SAMPLES = 1,
};

enum RowKind : int {
    ROW_PERIOD = 0,    // one period
    ROW_SAMPLE = 1,    // a yearly sample: the period that ends a year of the plan, or the last
    ROW_SUBTOTAL = 2,  // a calendar year's sums (dated tables only)
    ROW_TOTAL = 3,     // the table's totals (deposit and single-sum tables)
    ROW_ENTRY = 4,     // a record of a table no walk makes (a chart row, a list entry)
};

inline constexpr int kMaxRowValues = 5;  // a cash-flow row has five

// One row of a table.
struct Row {
    RowKind kind = ROW_PERIOD;
    // The period whose step yielded the row (1 .. n); the closing subtotal and the total
    // carry n. Entry rows: the record's number from 1.
    PeriodCount count = 0;
    // Period and sample rows: the year of the plan (count − 1) / P + 1 and the month or
    // week within it (periodOfYear). Subtotal rows: the calendar year. Totals: 0.
    int year = 0;
    int period = 0;
    // Period and sample rows of a dated table: the row's date, its day no later than the
    // month's last (a 31st in April shows as the 30th).
    bool dated = false;
    finance::PlanDate date{};
    // True for the row of the last period and for the closing subtotal, after the last
    // period.
    bool last = false;
    int valueCount = 0;
    std::array<Money, kMaxRowValues> values{};
};

// The month or week number within the plan year of period p + 1, by frequency: Annual 12;
// Semi-Annual (6p mod 12) + 6; Quarterly (3p mod 12) + 3; Monthly (p mod 12) + 1;
// Semi-Monthly ((p div 2) mod 12) + 1; Bi-Weekly (2p mod 52) + 2; Weekly (p mod 52) + 1.
// Arithmetic is on 16 bits.
PeriodCount periodOfYear(int frequency, PeriodCount p);

// Receives the rows of a walk in order; returns false to stop the walk.
using RowVisitor = bool (*)(void* data, const Row& row);

// Walks the table, handing each row to visit. Returns true when the walk reached its end,
// false when visit stopped it.
bool walkTable(const Schedule& schedule, const TableContext& ctx, Sampling sampling,
               RowVisitor visit, void* data);

// The same with any callable visit(row) returning bool.
template <class Visit>
bool walkTable(const Schedule& schedule, const TableContext& ctx, Sampling sampling,
               Visit&& visit) {
    using V = std::remove_reference_t<Visit>;
    auto call = [](void* data, const Row& row) -> bool { return (*static_cast<V*>(data))(row); };
    return walkTable(schedule, ctx, sampling, call,
                     const_cast<void*>(static_cast<const void*>(&visit)));
}

// ---- Tables of any shape -----------------------------------------------------------------
//
// The walk above is this one with the shape and the step of a Schedule's kind. A table of
// another kind states its shape and gives a step that works out one period's quantities.

// Where a row's value comes from.
enum ColumnSource : int {
    COL_PERIOD = 0,     // the value of the period the row is written for
    COL_GROUP_SUM = 1,  // the sum over the periods since the previous row
};

// To which calendar year the period that reaches a new year counts.
enum SubtotalRule : int {
    SUB_CLOSING_IN_NEW_YEAR = 0,  // the closing subtotal leaves it out; it starts the new year
    SUB_CLOSING_IN_OLD_YEAR = 1,  // the closing subtotal includes it; the new year starts at 0
};

// The rows of a table: each column a quantity of the period (an index into the step's
// values) shown as the period's value or as the sum since the previous row; the subtotal
// amounts, each the yearly sum of a quantity; how the dates step.
struct TableShape {
    int columns = 0;
    std::array<int, kMaxRowValues> quantity{};
    std::array<ColumnSource, kMaxRowValues> source{};
    int subtotals = 0;  // 0 to 2
    std::array<int, 2> subtotalQuantity{};
    std::array<SubtotalRule, 2> subtotalRule{};
    // The date moves before every period, the first one included (rows carry the date at
    // the end of their period); otherwise from the second on.
    bool advanceBeforeFirst = false;
    // The first subtotal year is the year before the first date when that falls in
    // January, so such a table first closes an empty year.
    bool januaryOpensYearBefore = true;
};

// The shape of a schedule's table.
TableShape shapeOf(const Schedule& schedule);

// Works out period k (1 .. n): its quantities into values.
using PeriodStep = void (*)(void* data, unsigned k, std::array<Money, kMaxRowValues>& values);

// Walks n periods of a table of the given shape with a row every `group` periods (1 for
// every period; 0 counts as 1) and for the last: rows of kind ROW_PERIOD when group is 1,
// ROW_SAMPLE otherwise; with dates, the calendar subtotals. No total row.
bool walkPeriods(const TableShape& shape, const TableContext& ctx, PeriodCount n, PeriodCount group,
                 PeriodStep step, void* stepData, RowVisitor visit, void* visitData);

// All rows of a table.
std::vector<Row> tableRows(const Schedule& schedule, const TableContext& ctx, Sampling sampling);

// The year of the last period's date when the table is dated from first; the stepping
// stops once past the year 9999.
int lastPeriodYear(bool advanceBeforeFirst, int frequency, const finance::PlanDate& first,
                   PeriodCount n);
// True when a table dated from first would end after the year 9999 (its dates have
// four-digit years): such inputs are refused. Never for a table without dates.
bool datesTooLate(ScheduleKind kind, int frequency, const FirstDate& first, PeriodCount n);

// The usual checks of a model in their order: the inputs (term, amount, rate; refused as
// REJ_INPUTS), with needsPeriod a term shorter than one period (REJ_NO_PERIOD), then a
// table of the kind dated from first that would end after 9999 (REJ_DATES_TOO_LATE). The
// withdrawal calculators' words (REJ_WITHDRAWAL_...) with withdrawalWords.
struct InputCheck {
    double years = 0.0;
    double months = 0.0;
    Percent rate = 0.0;
    Money amount = 0.0;
    bool needsPeriod = true;
    bool withdrawalWords = false;
};
Rejection checkInputs(const InputCheck& in, const Periods& periods, ScheduleKind kind,
                      const FirstDate& first);

// A deposit table's end figures without the rows.
struct DepositTotals {
    Money deposits = 0.0;
    Money interest = 0.0;
    Money balance = 0.0;
};
DepositTotals depositTotals(const Schedule& deposits);

}  // namespace model
