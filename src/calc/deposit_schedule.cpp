#include "calc/deposit_schedule.h"
#include "calc/table_views.h"

#include "calc/savings_common.h"
#include "calc/schedule.h"
#include "model/walk.h"
#include "report/numtext.h"
#include "report/sink.h"
#include "report/tables.h"

namespace calc {

namespace {

// Deposits, interest and balance ending at line positions 30, 50 and 71; the year
// subtotals of interest and deposits at 33 and 67; the totals at column 33.
const TableView kDepositView{
    .layout = {.heading = kDepositHeading,
               .countLabel = report::kDepositNumber,
               .ends = {30, 50, 71},
               .subtotalTemplate = kDepositSubtotalTemplate,
               .subtotalScreenEnds = {33, 67},
               .subtotalLineEnds = {33, 67},
               .totalLabels = {"\n Total Deposits: ", "\n Total Interest: "}},
    .paging = kDepositPaging};

model::Schedule scheduleOf(const DepositPlan& plan) {
    return model::Schedule{.kind = model::SCHED_DEPOSITS,
                           .frequency = plan.frequency,
                           .n = plan.n,
                           .i = plan.rate,
                           .opening = 0.0,
                           .payment = plan.deposit,
                           .grade = plan.grade};
}

}  // namespace

DepositTotals depositTotals(const DepositPlan& plan) {
    const model::DepositTotals t = model::depositTotals(scheduleOf(plan));
    return DepositTotals{.deposits = t.deposits, .interest = t.interest, .balance = t.balance};
}

TableEnd DepositSchedule(const DepositPlan& plan, const TableRun& run) {
    const TableEnd end = runSchedule(kDepositView, scheduleOf(plan),
                                     tableContextFor(plan.frequency, plan.start), run);
    // A level table that ran to its end shows its own total interest in the results.
    if (end == TABLE_COMPLETE && plan.grade <= 0)
        replaceInterestResult(depositTotals(plan).interest);
    return end;
}

const TableView& depositView() {
    return kDepositView;
}

}  // namespace calc
