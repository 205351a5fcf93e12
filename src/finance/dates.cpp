#include "finance/dates.h"

#include <cstdio>
#include <ctime>

#include "platform/locale.h"

namespace finance {

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int month, int year) {
    if (month < 1 || month > 13) return 31;
    return kDaysInMonth[isLeapYear(year) ? 1 : 0][month];
}

void setMonthAbbrev(PlanDate& date) {
    const int m = date.month;
    const char* text = (m >= 0 && m <= 13) ? kMonthAbbrev[m] : kMonthAbbrev[0];
    // Only three letters are copied: "error" becomes "err", and the field always ends in
    // its NUL.
    for (int i = 0; i < 3; ++i) date.monthAbbrev[i] = text[i];
    date.monthAbbrev[3] = '\0';
}

void todayDate(PlanDate& date) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    date.day = static_cast<int16_t>(local.tm_mday);
    date.month = static_cast<int16_t>(local.tm_mon + 1);
    date.year = static_cast<int16_t>(local.tm_year + 1900);
    dateFromDayMonth(date);
}

void dateFromDayMonth(PlanDate& date) {
    const int leap = isLeapYear(date.year) ? 1 : 0;
    int dayOfYear = date.day;
    for (int m = 1; m < date.month && m <= 13; ++m) dayOfYear += kDaysInMonth[leap][m];
    date.dayOfYear = static_cast<int16_t>(dayOfYear);
    setMonthAbbrev(date);
}

void dateFromDayOfYear(PlanDate& date) {
    const int leap = isLeapYear(date.year) ? 1 : 0;
    int month = 1;
    int day = date.dayOfYear;
    while (month < 13 && day > kDaysInMonth[leap][month]) {
        day -= kDaysInMonth[leap][month];
        ++month;
    }
    date.month = static_cast<int16_t>(month);
    date.day = static_cast<int16_t>(day);
    setMonthAbbrev(date);
}

void shortDateText(const PlanDate& date, char* target) {
    // A stored day past the month's end (kept by date stepping) shows as the last day.
    int day = date.day;
    if (date.month >= 1 && date.month <= 12) {
        const int last = daysInMonth(date.month, date.year);
        if (day > last) day = last;
    }
    // The fields are 16-bit numbers shown unsigned, as the format's %u shows them.
    const unsigned d = static_cast<uint16_t>(day);
    const unsigned m = static_cast<uint16_t>(date.month);
    const unsigned y = static_cast<uint16_t>(date.year);

    const platform::CountrySettings& country = platform::countrySettings();
    char text[40];
    switch (country.dateOrder) {
        case platform::DATE_ORDER_DMY:
            std::snprintf(text, sizeof text, " %2u-%2u-%4u ", d, m, y);
            break;
        case platform::DATE_ORDER_YMD:
            std::snprintf(text, sizeof text, " %4u-%2u-%2u ", y, m, d);
            break;
        default:
            std::snprintf(text, sizeof text, " %2u-%2u-%4u ", m, d, y);
            break;
    }
    // The ten characters after the leading blank: blanks become zeros, "-" the separator.
    for (size_t i = 0; i < kShortDateLength; ++i) {
        char c = text[1 + i];
        if (c == ' ')
            c = '0';
        else if (c == '-')
            c = country.dateSeparator;
        target[i] = c;
    }
    target[kShortDateLength] = '\0';
}

}  // namespace finance
