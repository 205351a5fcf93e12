// The schedule runner: every calculator table (amortization, withdrawals, deposits, single
// sums) on the screen and printed. The rows come from the model's period walk
// (model/walk.h) and go to row sinks (report/row_sink.h): the screen pager below, with its
// pauses after each page and its stop on ESC or on an OutputFormat change, and, when
// printing, the printed report. A table of a model's kind is run from its Schedule and a
// TableView (heading, columns, subtotal and total lines, paging); a table of another kind
// is described as data, a ScheduleDef, with a step function that works out one period.
//
// How a calculator describes its table:
//
//  - The step function fills a SchedulePeriod for period k (k = 1 .. n): up to four
//    amounts, the "quantities" of that period, in an order the calculator chooses (for a
//    loan: principal, interest, amount owed, total interest). Running balances and totals
//    are the calculator's own and are reported as quantities like any other. Changes that
//    take effect with the next period (a graded deposit) are made after filling `values`.
//  - columns: the money columns of a row, each naming a quantity, whether a row shows
//    that period's value (COL_PERIOD) or the sum over the periods since the last row
//    (COL_GROUP_SUM, "Show Yearly Totals"), and the line position of the amount's last
//    character.
//  - subtotal: with dates, the amounts of the year subtotal line, each the yearly sum of
//    a quantity. The period that reaches a new year counts for the new year
//    (SUB_CLOSING_IN_NEW_YEAR: its interest was earned there) or for the old one
//    (SUB_CLOSING_IN_OLD_YEAR: a deposit made at the start of the period).
//
// An amortization table, for example:
//
//   constexpr ScheduleDef kAmortizationTable = [] {
//       ScheduleDef d;
//       d.heading = kAmortizationHeading;  // its label columns read "Yr  Mo  Pmt#"
//       d.columns = {{{Q_PRINCIPAL, COL_PERIOD, 26}, {Q_INTEREST, COL_PERIOD, 40},
//                     {Q_OWED, COL_PERIOD, 58}, {Q_TOTAL_INTEREST, COL_PERIOD, 76}}};
//       d.columnCount = 4;
//       d.subtotal.templateText = kLoanSubtotalTemplate;  // "1981 Interest: ... Principal:"
//       d.subtotal.count = 2;
//       d.subtotal.amounts = {{{Q_INTEREST, SUB_CLOSING_IN_NEW_YEAR, 32, 32},
//                              {Q_PRINCIPAL, SUB_CLOSING_IN_NEW_YEAR, 65, 65}}};
//       return d;
//   }();
//   Money balance = amount, total = 0;
//   return runSchedule(kAmortizationTable, report::tableContext(frequency, firstDate), n,
//                      group, [&](unsigned k, SchedulePeriod& out) {
//                          ... interest, principal, balance, total for payment k ...
//                          out.values = {principal, interest, balance, total};
//                      });
//
// The loan's and withdrawals' tables use the default paging (PagerLayout{}), move the date
// from the second period on and let a January start close the year before (withdrawal
// subtotals are followed by one newline, not two). Deposit and single-sum tables use
// kDepositPaging and kDepositNumber as count label, move the date before every period, the
// first one included, and start their subtotals in the start date's year
// (januaryOpensYearBefore = false).
#pragma once

#include <array>
#include <span>

#include "calc/calc_pattern.h"
#include "finance/kernel.h"
#include "model/walk.h"
#include "report/row_sink.h"
#include "report/tables.h"

namespace calc {

inline constexpr int kMaxScheduleColumns = 4;

// What one period of a table comes to: its quantities, in the calculator's own order.
struct SchedulePeriod {
    std::array<finance::Money, kMaxScheduleColumns> values{};
};

using model::COL_GROUP_SUM;
using model::COL_PERIOD;
using model::ColumnSource;
using model::SUB_CLOSING_IN_NEW_YEAR;
using model::SUB_CLOSING_IN_OLD_YEAR;
using model::SubtotalRule;

// A money column of a row: the amount's last character at line position end.
struct ScheduleColumn {
    int quantity = 0;  // index into SchedulePeriod::values
    ColumnSource source = COL_PERIOD;
    int end = 0;
};

// One amount of the year subtotal line: the yearly sum of a quantity, its last character
// in screen column screenEnd (row 23) and at report line position lineEnd.
struct SubtotalAmount {
    int quantity = 0;
    SubtotalRule rule = SUB_CLOSING_IN_NEW_YEAR;
    int screenEnd = 0;
    int lineEnd = 0;
};

// The year subtotal line of dated tables (report::YearSubtotalLine).
struct ScheduleSubtotal {
    const char* templateText = "";  // begins with "1981", replaced by the year
    int count = 0;                  // amounts used, 0 to 2
    std::array<SubtotalAmount, 2> amounts{};
    int newlines = 2;  // report newlines after each subtotal but the table's last (one)
};

// The paging of the deposit and single-sum tables: rows scroll up to row 22, a centred
// prompt from column 0 that is blanked again once the key is read.
inline constexpr PagerLayout kDepositPaging = [] {
    PagerLayout p;
    p.scrollBottom = 22;
    p.pausePrompt =
        "                   (Press any key to continue, ESC for menu)                    ";
    p.pauseColumn = 0;
    p.blankPromptAfterKey = true;
    return p;
}();

struct ScheduleDef {
    const char* heading = "";  // column heading; its first 12 characters are label columns
    const char* countLabel = report::kPaymentNumber;  // "Pmt#" or "Dep#"
    std::array<ScheduleColumn, kMaxScheduleColumns> columns{};
    int columnCount = 0;
    ScheduleSubtotal subtotal;
    PagerLayout paging;
    // The working date moves before every period, the first one included (deposit tables:
    // each row carries the date at the end of its period); otherwise from the second on.
    bool advanceBeforeFirst = false;
    // The first subtotal year is the year before the first date when that falls in
    // January (loans, withdrawals), so such a table first closes an empty year.
    bool januaryOpensYearBefore = true;
};

// How a table of a model's kind looks: its text layout and its paging on the screen.
struct TableView {
    report::TableLayout layout;
    PagerLayout paging;
};

// The context of a table whose first date is `first`, labelled by the OutputFormat in
// force.
model::TableContext tableContextFor(int frequency, const finance::PlanDate& first);
// The first date of a model's input: the date when tables show dates, else none.
model::FirstDate firstDateFor(const finance::PlanDate& first);

// Runs a model's table: every period or yearly samples, on the screen and, when printing,
// in the report. Returns how the table ended (its rows written, ESC at a continue prompt,
// or the OutputFormat changed there).
TableEnd runSchedule(const TableView& view, const model::Schedule& schedule,
                     const model::TableContext& ctx, const TableRun& run);

// Works out period k (1 .. n) of the calculator's table; data is runSchedule's argument.
using ScheduleStep = void (*)(void* data, unsigned k, SchedulePeriod& out);

// Runs a table of n periods described by def with a row every `group` periods (1 for every
// period, P for yearly rows; 0 counts as 1) and for the last period. step is called once
// per period, in order, with data. Returns how the table ended; the calculator then writes
// lines of its own (totals) before it returns to finishTable.
TableEnd runSchedule(const ScheduleDef& def, const report::TableContext& ctx,
                     finance::PeriodCount n, finance::PeriodCount group, bool printing,
                     ScheduleStep step, void* data);

// The same with any callable step(k, out), such as a lambda holding the calculator's state.
template <class Step>
TableEnd runSchedule(const ScheduleDef& def, const report::TableContext& ctx,
                     finance::PeriodCount n, finance::PeriodCount group, bool printing, Step step) {
    auto call = [](void* data, unsigned k, SchedulePeriod& out) {
        (*static_cast<Step*>(data))(k, out);
    };
    return runSchedule(def, ctx, n, group, printing, call, &step);
}

// The year of the date of period n (1 .. n) of a table whose first date is `first`, the
// date stepped as the table steps it. The stepping stops once past the year 9999: dated
// tables write four-digit years, so a table that ends later is refused by its calculator.
int lastPeriodYear(const ScheduleDef& def, int frequency, const finance::PlanDate& first,
                   finance::PeriodCount n);

}  // namespace calc
