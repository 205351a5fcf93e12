// A complete calendar date for tests: day, month and year with the derived parts filled in.
#pragma once

#include <cstdint>

#include "finance/dates.h"

namespace testdates {

inline finance::PlanDate planDate(int year, int month, int day) {
    finance::PlanDate d;
    d.year = static_cast<int16_t>(year);
    d.month = static_cast<int16_t>(month);
    d.day = static_cast<int16_t>(day);
    finance::dateFromDayMonth(d);
    return d;
}

}  // namespace testdates
