#include "calc/deposit_schedule.h"

#include "calc/savings_common.h"
#include "calc/schedule.h"
#include "report/numtext.h"
#include "report/sink.h"
#include "report/tables.h"

namespace calc {

namespace {

using finance::Money;
using finance::PeriodCount;

// A period's quantities. The deposit is the one made at the start of the period.
enum DepositQuantity : int { Q_DEPOSIT, Q_INTEREST, Q_BALANCE };

// The deposit column shows the deposits of a row's group for level deposits and the
// current deposit when it is graded; interest is the group's, the balance the period's.
// The year subtotals: the interest of the period that reaches a new year belongs to the
// new year, its deposit (made at the start of the period) to the old one.
constexpr ScheduleDef depositTable(ColumnSource depositColumn) {
    ScheduleDef d;
    d.heading = kDepositHeading;
    d.countLabel = report::kDepositNumber;
    d.columns = {{{Q_DEPOSIT, depositColumn, 30},
                  {Q_INTEREST, COL_GROUP_SUM, 50},
                  {Q_BALANCE, COL_PERIOD, 71}}};
    d.columnCount = 3;
    d.subtotal.templateText = kDepositSubtotalTemplate;
    d.subtotal.count = 2;
    d.subtotal.amounts = {{{Q_INTEREST, SUB_CLOSING_IN_NEW_YEAR, 33, 33},
                           {Q_DEPOSIT, SUB_CLOSING_IN_OLD_YEAR, 67, 67}}};
    d.subtotal.newlines = 2;
    d.paging = kDepositPaging;
    d.advanceBeforeFirst = true;
    d.januaryOpensYearBefore = false;
    return d;
}
constexpr ScheduleDef kLevelDepositTable = depositTable(COL_GROUP_SUM);
constexpr ScheduleDef kGradedDepositTable = depositTable(COL_PERIOD);

// The running figures of a deposit table, one period at a time.
struct DepositRun {
    explicit DepositRun(const DepositPlan& p)
        : plan(p), perYear(finance::periodsPerYear(p.frequency)), deposit(p.deposit) {}

    bool graded() const { return plan.grade > 0; }

    void step(unsigned k, SchedulePeriod& out) {
        const Money made = deposit;
        totals.balance += made;
        const Money interest = totals.balance * plan.rate;
        totals.balance += interest;
        totals.deposits += made;
        totals.interest += interest;
        out.values = {made, interest, totals.balance};
        // The raise takes effect with the next deposit.
        if (graded() && k > 1 && k % static_cast<unsigned>(perYear) == 0)
            deposit = finance::roundToCents(deposit + deposit * plan.grade);
    }

    DepositPlan plan;
    int perYear;
    Money deposit;
    DepositTotals totals;
};

}  // namespace

DepositTotals depositTotals(const DepositPlan& plan) {
    DepositRun run(plan);
    SchedulePeriod period;
    for (unsigned k = 1; k <= plan.n; ++k) run.step(k, period);
    return run.totals;
}

bool depositDatesTooLate(int frequency, const finance::PlanDate& start, PeriodCount n) {
    return tableDatesTooLate(kLevelDepositTable, frequency, start, n);
}

TableEnd DepositSchedule(const DepositPlan& plan, PeriodCount group) {
    DepositRun run(plan);
    const ScheduleDef& def = run.graded() ? kGradedDepositTable : kLevelDepositTable;
    const TableEnd end =
        runSchedule(def, report::tableContext(plan.frequency, plan.start), plan.n, group,
                    [&run](unsigned k, SchedulePeriod& out) { run.step(k, out); });
    if (end != TABLE_COMPLETE) return end;

    if (!run.graded()) replaceInterestResult(run.totals.interest);
    if (report::reportEcho()) {
        report::reportText("\n Total Deposits: ");
        report::moneyToReport(run.totals.deposits, 33);
        report::reportText("\n Total Interest: ");
        report::moneyToReport(run.totals.interest, 33);
    }
    return end;
}

}  // namespace calc
