// The country settings: the order of day, month and year in a numeric date and the
// character between them. They come from the locale's date format, read once at start-up;
// tests set them directly.
#pragma once

namespace platform {

// The user's locale, with the effect of setlocale(LC_ALL, ""): every category as the
// environment names it (LC_ALL, else LC_<category>, else LANG, else C); when one of them
// cannot be loaded, none changes. A start loads one file per category, so when every
// category but the character type would behave as the C locale's anyway, only the
// character type is loaded (see characterTypeAloneDiffers).
void adoptUserLocale();

// The environment variable lookup the above uses (getenv in the program).
using EnvironmentLookup = const char* (*)(const char*);

// True when, under these environment variables, every category other than LC_CTYPE names
// "C" or "POSIX", or the same C.UTF-8 locale (spelt "C.UTF-8" or "C.utf8") as LC_CTYPE:
// a C.UTF-8 locale differs from C in its character type alone, and when LC_CTYPE cannot
// load it neither could the others, so the C locale stays throughout either way.
bool characterTypeAloneDiffers(EnvironmentLookup lookup);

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
// program calls it after adoptUserLocale().
void readCountrySettings();

// The settings in force; reads them first if nobody has yet.
const CountrySettings& countrySettings();

// Test hooks: put given settings in force (as if read), or forget them so that the next
// use reads the locale again.
void setCountrySettings(const CountrySettings& settings);
void resetCountrySettings();

}  // namespace platform
