// The user's locale at start: only the character type is loaded when every other category
// would behave as the C locale's anyway; otherwise all of them, as setlocale(LC_ALL, "").
#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/locale.h"

namespace {

// The environment of one case, for the lookup.
std::map<std::string, std::string> g_environment;

const char* lookUp(const char* name) {
    const auto it = g_environment.find(name);
    return it == g_environment.end() ? nullptr : it->second.c_str();
}

TEST(UserLocale, CharacterTypeAloneDiffersOnlyWhenTheRestIsTheCLocale) {
    struct Case {
        std::map<std::string, std::string> environment;
        bool ctypeOnly;
    };
    const Case cases[] = {
        {{}, true},
        {{{"LANG", "C"}}, true},
        {{{"LANG", "POSIX"}}, true},
        {{{"LANG", "C.UTF-8"}}, true},
        {{{"LANG", "C.utf8"}}, true},
        {{{"LC_ALL", "C.UTF-8"}}, true},
        {{{"LC_ALL", "C.UTF-8"}, {"LANG", "de_DE.UTF-8"}, {"LC_TIME", "sv_SE.UTF-8"}}, true},
        {{{"LC_ALL", ""}, {"LANG", "C.UTF-8"}}, true},  // an empty value does not count
        {{{"LANG", "C.UTF-8"}, {"LC_TIME", ""}}, true},
        {{{"LC_CTYPE", "de_DE.UTF-8"}}, true},  // the rest stays C
        {{{"LANG", "C"}, {"LC_CTYPE", "C.UTF-8"}}, true},
        {{{"LANG", "C.UTF-8"}, {"LC_NUMERIC", "POSIX"}}, true},
        // Any category that could differ from C loads them all.
        {{{"LANG", "de_DE.UTF-8"}}, false},
        {{{"LANG", "C.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}}, false},
        {{{"LANG", "C.UTF-8"}, {"LC_TIME", "en_GB.UTF-8"}}, false},
        {{{"LANG", "C.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, false},
        {{{"LANG", "C.UTF-8"}, {"LC_IDENTIFICATION", "xx_XX"}}, false},
        // C.UTF-8 where the character type names another locale, or spelt otherwise: it
        // might fail to load where the character type's locale does not.
        {{{"LANG", "C.UTF-8"}, {"LC_CTYPE", "de_DE.UTF-8"}}, false},
        {{{"LANG", "C.UTF-8"}, {"LC_CTYPE", "C.utf8"}}, false},
        {{{"LANG", "C.UTF-8"}, {"LC_CTYPE", "C"}}, false},
        {{{"LANG", "C.UTF-8@euro"}}, false},
    };
    for (const Case& c : cases) {
        g_environment = c.environment;
        std::string what;
        for (const auto& [name, value] : c.environment) what += name + "=" + value + " ";
        EXPECT_EQ(platform::characterTypeAloneDiffers(lookUp), c.ctypeOnly) << what;
    }
}

// The program's own start: with LANG=C.UTF-8 the character set is UTF-8 and the date
// order is the United States', as setlocale(LC_ALL, "") gives; with a category that cannot
// be loaded nothing changes, as setlocale(LC_ALL, "") does.
class AdoptUserLocaleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            if (value) saved_[name] = value;
            unsetenv(name);
        }
        std::setlocale(LC_ALL, "C");
    }
    void TearDown() override {
        for (const char* name : kVariables) unsetenv(name);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
        std::setlocale(LC_ALL, "C");
        platform::resetCountrySettings();
    }
    static constexpr const char* kVariables[] = {"LC_ALL", "LANG", "LC_CTYPE", "LC_TIME"};
    std::map<std::string, std::string> saved_;
};

TEST_F(AdoptUserLocaleTest, CUtf8GivesUtf8AndTheUnitedStatesDates) {
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale here";
    std::setlocale(LC_ALL, "C");
    setenv("LANG", "C.UTF-8", 1);
    platform::adoptUserLocale();
    EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");
    EXPECT_STREQ(nl_langinfo(D_FMT), "%m/%d/%y");
    platform::resetCountrySettings();
    EXPECT_EQ(platform::countrySettings(), platform::kUnitedStatesSettings);
}

TEST_F(AdoptUserLocaleTest, ACategoryThatCannotLoadChangesNothing) {
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_TIME", "no-such-locale", 1);
    platform::adoptUserLocale();
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
    EXPECT_STREQ(std::setlocale(LC_TIME, nullptr), "C");
}

}  // namespace
