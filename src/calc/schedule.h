// The schedule runner: the one period-by-period walk behind every calculator table
// (amortization, withdrawals, deposits, single sums). A calculator describes its table as
// data, a ScheduleDef, and gives a step function that works out one period; the runner
// does the rest: the heading, a row every G periods and for the last one, the sums of a
// row's group, the pauses after each screen page, the calendar-year subtotals of dated
// tables, the stop on ESC or on an OutputFormat change, and the copy in the report while
// the echo is on.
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
#include "report/tables.h"

namespace calc {

inline constexpr int kMaxScheduleColumns = 4;

// What one period of a table comes to: its quantities, in the calculator's own order.
struct SchedulePeriod {
    std::array<finance::Money, kMaxScheduleColumns> values{};
};

// Where a row's amount comes from.
enum ColumnSource : int {
    COL_PERIOD = 0,     // the value of the period the row is written for
    COL_GROUP_SUM = 1,  // the sum over the periods since the previous row
};

// A money column of a row: the amount's last character at line position end.
struct ScheduleColumn {
    int quantity = 0;  // index into SchedulePeriod::values
    ColumnSource source = COL_PERIOD;
    int end = 0;
};

// To which year the period that reaches a new calendar year counts.
enum SubtotalRule : int {
    SUB_CLOSING_IN_NEW_YEAR = 0,  // the closing subtotal leaves it out; it starts the new year
    SUB_CLOSING_IN_OLD_YEAR = 1,  // the closing subtotal includes it; the new year starts at 0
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

// Works out period k (1 .. n) of the calculator's table; data is runSchedule's argument.
using ScheduleStep = void (*)(void* data, unsigned k, SchedulePeriod& out);

// Runs a table of n periods with a row every `group` periods (1 for every period, P for
// yearly rows; 0 counts as 1) and for the last period. step is called once per period,
// in order, with data. Returns how the table ended; the calculator then writes lines of its
// own (totals) before it returns to finishTable.
TableEnd runSchedule(const ScheduleDef& def, report::TableContext ctx, finance::PeriodCount n,
                     finance::PeriodCount group, ScheduleStep step, void* data);

// The same with any callable step(k, out), such as a lambda holding the calculator's state.
template <class Step>
TableEnd runSchedule(const ScheduleDef& def, const report::TableContext& ctx,
                     finance::PeriodCount n, finance::PeriodCount group, Step step) {
    auto call = [](void* data, unsigned k, SchedulePeriod& out) {
        (*static_cast<Step*>(data))(k, out);
    };
    return runSchedule(def, ctx, n, group, call, &step);
}

// The year of the date of period n (1 .. n) of a table whose first date is `first`, the
// date stepped as the table steps it. The stepping stops once past the year 9999: dated
// tables write four-digit years, so a table that ends later is refused by its calculator.
int lastPeriodYear(const ScheduleDef& def, int frequency, const finance::PlanDate& first,
                   finance::PeriodCount n);
// True when such a table is dated (report::showsDates) and its period n falls after the
// year 9999 (lastPeriodYear): its calculator refuses the inputs.
bool tableDatesTooLate(const ScheduleDef& def, int frequency, const finance::PlanDate& first,
                       finance::PeriodCount n);

// A schedule row: the label of period k, the amounts in the given columns (ends and values
// in the same order), cut and written through the pager.
void writeMoneyRow(TablePager& pager, const report::TableContext& ctx, unsigned k,
                   std::span<const int> ends, std::span<const finance::Money> amounts);

}  // namespace calc
