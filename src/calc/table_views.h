// The text layouts and paging of the schedule tables by the model's kind of table, for
// whatever writes such a table outside its calculator (the command-line calculators).
#pragma once

#include "calc/schedule.h"
#include "model/walk.h"

namespace calc {

const TableView& amortizationView();
const TableView& withdrawalView();
const TableView& depositView();
const TableView& singleSumView();

// The view of a kind of table.
const TableView& tableViewOf(model::ScheduleKind kind);

}  // namespace calc
