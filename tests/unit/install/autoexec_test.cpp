#include "install/autoexec.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct PathSetCase {
    const char* name;
    std::string text;
    const char* destination;
    bool set;
};
// Test names in listings show the case's name, not the bytes of the case.
void PrintTo(const PathSetCase& c, std::ostream* os) {
    *os << c.name;
}

class PathAlreadySet : public ::testing::TestWithParam<PathSetCase> {};

// The text given whole, and in blocks of every size from one byte: a line, a piece or the
// end-of-file character split between blocks changes nothing.
TEST_P(PathAlreadySet, Case) {
    const PathSetCase& c = GetParam();
    EXPECT_EQ(install::pathAlreadySet(c.text, c.destination), c.set);
    for (size_t size = 1; size <= c.text.size(); ++size) {
        install::PathLineFinder finder(c.destination);
        for (size_t at = 0; at < c.text.size() && finder.feed(c.text.substr(at, size));
             at += size) {
        }
        EXPECT_EQ(finder.found(), c.set) << "blocks of " << size;
    }
}

const std::string kLong(260, 'X');

INSTANTIATE_TEST_SUITE_P(
    Autoexec, PathAlreadySet,
    ::testing::Values(
        PathSetCase{"NamedOnPathLine", "@ECHO OFF\r\nPATH=C:\\DOS;C:\\VALMOR\r\n", "C:\\VALMOR\\",
                    true},
        PathSetCase{"LowerCaseLineCounts", "path c:\\dos;c:\\valmor\r\n", "C:\\VALMOR\\", true},
        PathSetCase{"NameAnywhereOnTheLine", "PATH=C:\\DOS;D:\\VALMOR\\BIN", "C:\\VALMOR\\", true},
        PathSetCase{"SetPathLineDoesNotCount", "SET PATH=C:\\VALMOR\r\n", "C:\\VALMOR\\", false},
        PathSetCase{"OtherLinesDoNotCount", "REM C:\\VALMOR\r\nPATH=C:\\DOS\r\n", "C:\\VALMOR\\",
                    false},
        PathSetCase{"TwoLevelName", "PATH=C:\\DOS;D:\\APPS\\VALMOR\r\n", "D:\\APPS\\VALMOR\\",
                    true},
        PathSetCase{"TwoLevelNameMissing", "PATH=C:\\DOS;D:\\VALMOR\r\n", "D:\\APPS\\VALMOR\\",
                    false},
        PathSetCase{"TextEndsAtEndOfFileCharacter", "PATH=C:\\DOS\r\n\x1aPATH=C:\\VALMOR\r\n",
                    "C:\\VALMOR\\", false},
        PathSetCase{"EmptyFile", "", "C:\\VALMOR\\", false},
        // A drive root has no directory name: only a PATH entry that is the root counts.
        PathSetCase{"RootNotMatchedByEveryPathLine", "PATH=C:\\DOS;C:\\UTIL\r\n", "C:\\", false},
        PathSetCase{"RootNamedAsEntry", "PATH=C:\\DOS;C:\\;D:\\\r\n", "C:\\", true},
        PathSetCase{"RootAsFirstEntryAfterBlank", "PATH C:\\ ;C:\\DOS\r\n", "C:\\", true},
        PathSetCase{"OtherDriveRootDoesNotCount", "PATH=D:\\;C:\\DOS\r\n", "C:\\", false},
        PathSetCase{"RootInSetPathDoesNotCount", "SET PATH=C:\\\r\n", "C:\\", false},
        // A line longer than 254 characters is read in pieces: the second piece does not
        // start with PATH.
        PathSetCase{"NameBeyondFirstPieceOfLongLine", "PATH=" + kLong + ";C:\\VALMOR\r\n",
                    "C:\\VALMOR\\", false},
        PathSetCase{"PieceStartingWithPath", std::string(254, 'Y') + "PATH=C:\\VALMOR\r\n",
                    "C:\\VALMOR\\", true},
        PathSetCase{"LineOfExactlyOnePieceThenCrLf",
                    std::string(254, 'Y') + "\r\nPATH=C:\\VALMOR\r\n", "C:\\VALMOR\\", true},
        PathSetCase{"RootOnLastLineWithoutLineBreak", "REM\r\nPATH=C:\\\r", "C:\\", true}),
    [](const ::testing::TestParamInfo<PathSetCase>& info) { return std::string(info.param.name); });

struct AppendCase {
    const char* name;
    std::string text;
    std::string want;
};
// Test names in listings show the case's name, not the bytes of the case.
void PrintTo(const AppendCase& c, std::ostream* os) {
    *os << c.name;
}

class WithPathLine : public ::testing::TestWithParam<AppendCase> {};

TEST_P(WithPathLine, Case) {
    const AppendCase& c = GetParam();
    const std::string line = "PATH=%path%;C:\\VALMOR\\\r\n";
    EXPECT_EQ(install::withPathLine(c.text, line), c.want);
    for (size_t size = 1; size <= c.text.size(); ++size) {
        install::PathLineAdder adder(line);
        std::string out;
        for (size_t at = 0; at < c.text.size(); at += size) adder(c.text.substr(at, size), out);
        adder({}, out);
        EXPECT_EQ(out, c.want) << "blocks of " << size;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Autoexec, WithPathLine,
    ::testing::Values(
        AppendCase{"NoFile", "", "PATH=%path%;C:\\VALMOR\\\r\n"},
        AppendCase{"EndsWithLineBreak", "@ECHO OFF\r\n",
                   "@ECHO OFF\r\nPATH=%path%;C:\\VALMOR\\\r\n"},
        AppendCase{"EndsWithoutLineBreak", "@ECHO OFF",
                   "@ECHO OFF\r\nPATH=%path%;C:\\VALMOR\\\r\n"},
        AppendCase{"UnixLineBreak", "@ECHO OFF\n", "@ECHO OFF\nPATH=%path%;C:\\VALMOR\\\r\n"},
        // The line goes before the end-of-file character, which stays with what follows it.
        AppendCase{"EndOfFileCharacter", "@ECHO OFF\r\n\x1a",
                   "@ECHO OFF\r\nPATH=%path%;C:\\VALMOR\\\r\n\x1a"},
        AppendCase{"EndOfFileCharacterAfterText", "@ECHO OFF\x1aJUNK",
                   "@ECHO OFF\r\nPATH=%path%;C:\\VALMOR\\\r\n\x1aJUNK"},
        AppendCase{"OnlyEndOfFileCharacter", "\x1a", "PATH=%path%;C:\\VALMOR\\\r\n\x1a"},
        // Only the first end-of-file character counts; the rest goes on unchanged.
        AppendCase{"TwoEndOfFileCharacters",
                   "A\r\n\x1a"
                   "B\x1a"
                   "C",
                   "A\r\nPATH=%path%;C:\\VALMOR\\\r\n\x1a"
                   "B\x1a"
                   "C"},
        AppendCase{"LineFeedThenEndOfFileCharacter", "A\n\x1a",
                   "A\nPATH=%path%;C:\\VALMOR\\\r\n\x1a"}),
    [](const ::testing::TestParamInfo<AppendCase>& info) { return std::string(info.param.name); });

TEST(PathLine, DestinationWithItsFinalBackslash) {
    EXPECT_EQ(install::pathLine("D:\\APPS\\VALMOR\\"), "PATH=%path%;D:\\APPS\\VALMOR\\\r\n");
}

}  // namespace
