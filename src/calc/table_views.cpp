#include "calc/table_views.h"

namespace calc {

const TableView& tableViewOf(model::ScheduleKind kind) {
    switch (kind) {
        case model::SCHED_WITHDRAWALS:
            return withdrawalView();
        case model::SCHED_DEPOSITS:
            return depositView();
        case model::SCHED_SINGLE_SUM:
            return singleSumView();
        default:
            return amortizationView();
    }
}

}  // namespace calc
