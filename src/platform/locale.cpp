/*
 * Chooses which locale categories to load from the environment, and derives the country settings
 * (date order and separator) from the LC_TIME locale's date format. The settings live in one
 * function-local state that readCountrySettings fills once and countrySettings fills on first use;
 * setCountrySettings and resetCountrySettings replace or clear it directly. The date format is
 * scanned conversion by conversion, with %D and %F expanded one level, and the order in which day,
 * month and year first appear decides the date order.
 */
#include "platform/locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace platform {

namespace {

// read tells whether settings holds a loaded or set value; a default CountryState means nothing
// has been read yet.
struct CountryState {
    bool read = false;
    CountrySettings settings{};
};

CountryState& state() {
    static CountryState s;
    return s;
}

bool startsWith(const char* s, const char* prefix) {
    return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

// The locales whose date format is ignored in favour of the United States settings.
bool isUnitedStatesLocale(const char* name) {
    if (name == nullptr || *name == '\0') return true;
    return std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
           startsWith(name, "C.") || startsWith(name, "en_US");
}

bool isAsciiPunct(char c) {
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
           (c >= '{' && c <= '~');
}

enum Part { PART_NONE, PART_DAY, PART_MONTH, PART_YEAR };

Part partOf(char conversion) {
    switch (conversion) {
        case 'd':
        case 'e':
            return PART_DAY;
        case 'm':
        case 'b':
        case 'B':
        case 'h':
            return PART_MONTH;
        case 'y':
        case 'Y':
        case 'C':
        case 'G':
        case 'g':
            return PART_YEAR;
        default:
            return PART_NONE;
    }
}

// Walks a date format, noting the position at which each part first appears and the
// first punctuation character after the first part.
struct FormatScan {
    int position[4] = {-1, -1, -1, -1};
    int next = 0;
    char separator = '\0';
    bool seenPart = false;

    void part(Part p) {
        if (p == PART_NONE) return;
        // Only the first appearance of a part takes a position, so a format that names the month
        // twice ranks it once; next counts distinct parts, 0 to 2.
        if (position[p] < 0) position[p] = next++;
        seenPart = true;
    }
    void literal(char c) {
        // Punctuation before the first conversion does not count, so a leading bracket is never
        // taken as the separator.
        if (seenPart && separator == '\0' && c != '%' && isAsciiPunct(c)) separator = c;
    }
    void scan(const char* f, int depth) {
        for (; *f != '\0'; ++f) {
            if (*f != '%') {
                literal(*f);
                continue;
            }
            // After '%', skip flags, width and the E/O modifiers to reach the conversion letter; a
            // format that ends there stops the scan.
            ++f;
            // Flags, field width and the E / O modifiers.
            while (*f == '-' || *f == '_' || *f == '0' || *f == '^' || *f == '#' ||
                   (*f >= '1' && *f <= '9') || *f == 'E' || *f == 'O')
                ++f;
            if (*f == '\0') return;
            // %D and %F are rescanned as their fixed expansions, so "%D" gives month, day, year
            // with '/' as separator; depth keeps this to one level.
            if (*f == 'D' && depth == 0) {
                scan("%m/%d/%y", 1);
            } else if (*f == 'F' && depth == 0) {
                scan("%Y-%m-%d", 1);
            } else if (*f == '%') {
                // A literal percent sign is never a separator.
            } else {
                part(partOf(*f));
            }
        }
    }
};

// The locale the environment names for a category (LC_ALL, the category's own variable,
// LANG; empty values do not count), as setlocale(category, "") takes it.
const char* environmentLocale(EnvironmentLookup lookup, const char* category) {
    // Example: LC_ALL unset, LC_TIME empty and LANG=de_DE.UTF-8 give de_DE.UTF-8 for LC_TIME.
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const char* value = lookup(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return "C";
}

bool isCUtf8Name(const char* name) {
    return std::strcmp(name, "C.UTF-8") == 0 || std::strcmp(name, "C.utf8") == 0;
}

}  // namespace

bool characterTypeAloneDiffers(EnvironmentLookup lookup) {
    static constexpr const char* kOtherCategories[] = {
        "LC_NUMERIC",   "LC_TIME",        "LC_COLLATE",       "LC_MONETARY",
        "LC_MESSAGES",  "LC_PAPER",       "LC_NAME",          "LC_ADDRESS",
        "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};
    const char* ctype = environmentLocale(lookup, "LC_CTYPE");
    for (const char* category : kOtherCategories) {
        const char* name = environmentLocale(lookup, category);
        // The C.UTF-8 comparison is by exact string, so "C.utf8" here against "C.UTF-8" in
        // LC_CTYPE does not count as the same.
        const bool sameAsC = std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
                             (isCUtf8Name(name) && std::strcmp(name, ctype) == 0);
        if (!sameAsC) return false;
    }
    return true;
}

void adoptUserLocale() {
    const EnvironmentLookup lookup = [](const char* name) -> const char* {
        return std::getenv(name);
    };
    // The empty name makes setlocale read the environment itself; the lookup here only chooses
    // between one category and all of them.
    std::setlocale(characterTypeAloneDiffers(lookup) ? LC_CTYPE : LC_ALL, "");
}

CountrySettings countrySettingsFor(const char* localeName, const char* dateFormat) {
    if (isUnitedStatesLocale(localeName) || dateFormat == nullptr) return kUnitedStatesSettings;
    FormatScan scan;
    scan.scan(dateFormat, 0);
    const int day = scan.position[PART_DAY];
    const int month = scan.position[PART_MONTH];
    const int year = scan.position[PART_YEAR];
    if (day < 0 || month < 0 || year < 0) return kUnitedStatesSettings;
    CountrySettings out;
    // Example: "%d.%m.%Y" gives day 0, month 1, year 2, so day < month chooses DMY with '.';
    // "%Y-%m-%d" puts the year first and gives YMD.
    if (year < day && year < month)
        out.dateOrder = DATE_ORDER_YMD;
    else if (day < month)
        out.dateOrder = DATE_ORDER_DMY;
    else
        out.dateOrder = DATE_ORDER_MDY;
    out.dateSeparator = scan.separator != '\0' ? scan.separator : '-';
    return out;
}

void readCountrySettings() {
    CountryState& s = state();
    // Later calls return at once, so settings put in place by setCountrySettings are not
    // overwritten from the locale.
    if (s.read) return;
    const char* name = std::setlocale(LC_TIME, nullptr);
    s.settings = countrySettingsFor(name, nl_langinfo(D_FMT));
    s.read = true;
}

const CountrySettings& countrySettings() {
    readCountrySettings();
    return state().settings;
}

void setCountrySettings(const CountrySettings& settings) {
    state().settings = settings;
    state().read = true;
}

void resetCountrySettings() {
    state() = CountryState{};
}

}  // namespace platform
