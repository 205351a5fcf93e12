// The country settings that date texts follow: derived from a locale's name and date
// format, read once, and set directly by tests.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/locale.h"

using platform::CountrySettings;

namespace {

// Each case passes a locale name and a date format straight to countrySettingsFor, so neither the
// process locale nor cached settings affect the result. The expected order is 0 for month-day-year
// formats, 1 for day-month-year and 2 for year-month-day.
TEST(CountrySettingsFor, LocaleNameAndDateFormat) {
    struct Case {
        const char* name;
        const char* format;
        CountrySettings expected;
    };
    // Month names (%b, %B) count as the month, %e counts as the day, and %D and %F count as whole
    // dates. A space is never the separator, so "%d %b %Y" keeps the default '-', while "%B %d,
    // %Y" takes the comma. In the last case, "%%" is an escaped percent sign and is not a
    // separator, so the order comes out as 1 with '-'.
    const Case cases[] = {
        // The United States settings whatever the format says.
        {"C", "%m/%d/%y", {0, '-'}},
        {"POSIX", "%m/%d/%y", {0, '-'}},
        {"C.UTF-8", "%m/%d/%y", {0, '-'}},
        {"C.utf8", "%m/%d/%y", {0, '-'}},
        {"en_US.UTF-8", "%m/%d/%Y", {0, '-'}},
        {"en_US", "%m/%d/%Y", {0, '-'}},
        {"en_US.ISO-8859-1", "%d.%m.%Y", {0, '-'}},
        {nullptr, "%d.%m.%Y", {0, '-'}},
        {"", "%d.%m.%Y", {0, '-'}},
        // Order and separator from the format.
        {"de_DE.UTF-8", "%d.%m.%Y", {1, '.'}},
        {"en_GB.UTF-8", "%d/%m/%y", {1, '/'}},
        {"fr_FR.UTF-8", "%d/%m/%Y", {1, '/'}},
        {"nl_NL.UTF-8", "%d-%m-%y", {1, '-'}},
        {"bg_BG.UTF-8", "%e.%m.%Y", {1, '.'}},
        {"sv_SE.UTF-8", "%Y-%m-%d", {2, '-'}},
        {"hu_HU.UTF-8", "%Y. %m. %d.", {2, '.'}},
        {"ja_JP.UTF-8", "%Y年%m月%d日", {2, '-'}},  // no ASCII separator: "-"
        {"en_CA.UTF-8", "%Y-%m-%d", {2, '-'}},
        {"xx_XX", "%m.%d.%Y", {0, '.'}},
        {"xx_XX", "%D", {0, '/'}},
        {"xx_XX", "%F", {2, '-'}},
        {"xx_XX", "%-d/%-m/%Y", {1, '/'}},
        {"xx_XX", "%Od.%Om.%EY", {1, '.'}},
        {"xx_XX", "%d %b %Y", {1, '-'}},
        {"xx_XX", "%B %d, %Y", {0, ','}},
        // Formats that do not name all three parts give the United States settings.
        {"xx_XX", "%x", {0, '-'}},
        {"xx_XX", "%d.%m.", {0, '-'}},
        {"xx_XX", "", {0, '-'}},
        {"xx_XX", nullptr, {0, '-'}},
        {"xx_XX", "%", {0, '-'}},
        {"xx_XX", "%%%d%%%m%%%Y", {1, '-'}},
    };
    // EXPECT is used rather than ASSERT so that every case is reported. A null name or format is
    // printed as "(null)" because streaming a null char pointer is undefined.
    for (const Case& c : cases) {
        const CountrySettings got = platform::countrySettingsFor(c.name, c.format);
        EXPECT_EQ(got.dateOrder, c.expected.dateOrder)
            << (c.name ? c.name : "(null)") << " " << (c.format ? c.format : "(null)");
        EXPECT_EQ(got.dateSeparator, c.expected.dateSeparator)
            << (c.name ? c.name : "(null)") << " " << (c.format ? c.format : "(null)");
    }
}

// Settings are reset before and after each test, so a cached value from one test never decides the
// next. LC_TIME goes back to "C" for the same reason.
class CountrySettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::resetCountrySettings(); }
    void TearDown() override {
        platform::resetCountrySettings();
        std::setlocale(LC_TIME, "C");
    }
};

TEST_F(CountrySettingsTest, CLocalesReadAsUnitedStates) {
    for (const char* name : {"C", "C.UTF-8"}) {
        if (std::setlocale(LC_TIME, name) == nullptr) continue;  // not installed here
        // The reset comes after the locale switch, so the following countrySettings call reads the
        // new LC_TIME instead of an earlier cached value.
        platform::resetCountrySettings();
        EXPECT_EQ(platform::countrySettings(), platform::kUnitedStatesSettings) << name;
    }
}

TEST_F(CountrySettingsTest, ReadOnceThenKept) {
    platform::setCountrySettings({1, '.'});
    // Settings placed by setCountrySettings count as already read.
    platform::readCountrySettings();  // already read: nothing changes
    EXPECT_EQ(platform::countrySettings(), (CountrySettings{1, '.'}));
    platform::resetCountrySettings();
    std::setlocale(LC_TIME, "C");
    // After a reset, countrySettings reads the "C" locale afresh, which gives the United States
    // settings.
    EXPECT_EQ(platform::countrySettings(), platform::kUnitedStatesSettings);
}

}  // namespace
