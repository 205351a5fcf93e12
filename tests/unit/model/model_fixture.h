// What the model tests share: a calendar date as a form gives it.
#pragma once

#include <cstdint>

#include "finance/dates.h"

namespace modeltest {

inline finance::PlanDate dateOf(int year, int month, int day) {
    finance::PlanDate d;
    d.year = static_cast<int16_t>(year);
    d.month = static_cast<int16_t>(month);
    d.day = static_cast<int16_t>(day);
    finance::dateFromDayMonth(d);
    return d;
}

}  // namespace modeltest
