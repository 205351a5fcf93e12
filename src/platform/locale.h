// The country settings: the order of day, month and year in a numeric date and the
// character between them. They come from the locale's date format, read once at start-up;
// tests set them directly.
#pragma once

namespace platform {

// Date orders.
inline constexpr int DATE_ORDER_MDY = 0;  // month-day-year (04-15-1989)
inline constexpr int DATE_ORDER_DMY = 1;  // day-month-year (15-04-1989)
inline constexpr int DATE_ORDER_YMD = 2;  // year-month-day (1989-04-15)

struct CountrySettings {
    int dateOrder = DATE_ORDER_MDY;
    char dateSeparator = '-';
    bool operator==(const CountrySettings&) const = default;
};

// The United States settings: month-day-year with "-". The C, POSIX and C.UTF-8 locales
// and every en_US locale get these, whatever their date format says.
inline constexpr CountrySettings kUnitedStatesSettings{DATE_ORDER_MDY, '-'};

// The settings for a locale, from its name (as setlocale reports it for LC_TIME) and its
// date format (nl_langinfo(D_FMT)). The order is that in which the day, month and year
// conversions first appear; the separator is the first ASCII punctuation character after
// the first of them ("-" when there is none, for example in "%Y年%m月%d日"). A null or
// empty name counts as "C"; a format without all three parts gives the United States
// settings.
CountrySettings countrySettingsFor(const char* localeName, const char* dateFormat);

// Reads the settings of the current LC_TIME locale, once: later calls do nothing. The
// program calls it after setlocale(LC_ALL, "").
void readCountrySettings();

// The settings in force; reads them first if nobody has yet.
const CountrySettings& countrySettings();

// Test hooks: put given settings in force (as if read), or forget them so that the next
// use reads the locale again.
void setCountrySettings(const CountrySettings& settings);
void resetCountrySettings();

}  // namespace platform
