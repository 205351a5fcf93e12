// What the model tests share: a calendar date as a form gives it.
#pragma once

#include "finance/dates.h"
#include "support/plan_dates.h"

namespace modeltest {

inline finance::PlanDate dateOf(int year, int month, int day) {
    return testdates::planDate(year, month, day);
}

}  // namespace modeltest
