// The file picker on the memory console over a scratch directory: paging through 25 names
// with the hints, the edges of the list, empty rows, new names in save mode, the replace
// question, the refused names, and no file at all.
#include "tui/file_picker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tui/menu.h"
#include "tui/message.h"
#include "tui_fixture.h"

namespace {

constexpr uint8_t kText = 0x1F;
constexpr uint8_t kFrame = 0x1E;
constexpr uint8_t kBar = 0x70;

const std::string kHintDown = "Pgdn \x19 for more files       ";
const std::string kHintBoth = "PgUp/PgDn \x18/\x19 for more files";
const std::string kHintUp = "PgUp \x18 for more files       ";

// What the picker showed at one key wait: the ten name cells, the bar's row, the hint.
struct PickerScreen {
    std::vector<std::string> names;  // the trimmed name of each list row
    int barRow = -1;
    std::string hint;
    std::string rows;  // every row, joined by '\n'
};

struct ScreenRecorder {
    std::vector<PickerScreen> screens;
    static void record(platform::MemoryConsole& mc, void* ctx) {
        PickerScreen s;
        for (int r = 5; r <= 14; ++r) {
            std::string cells;
            for (int c = 34; c <= 43; ++c)
                cells += static_cast<char>(mc.presented()[r * 80 + c].ch);
            const size_t a = cells.find_first_not_of(' ');
            s.names.push_back(a == std::string::npos ? ""
                                                     : cells.substr(a, cells.find(' ', a) - a));
            if (mc.presented()[r * 80 + 35].attr == kBar) s.barRow = r;
        }
        s.hint = mc.presentedRow(19).substr(25, 28);
        for (int r = 0; r < 25; ++r) s.rows += mc.presentedRow(r) + "\n";
        static_cast<ScreenRecorder*>(ctx)->screens.push_back(s);
    }
};

class FilePicker : public TuiTest {
  protected:
    std::string directory;
    ScreenRecorder shown;
    tui::PickedFile picked;
    int status = -1;

    void SetUp() override {
        TuiTest::SetUp();
        char tmpl[] = "/tmp/valmor-picker-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        directory = std::string(tmpl) + "/";
        mc.setBeforeKey(ScreenRecorder::record, &shown);
    }
    void TearDown() override {
        std::filesystem::remove_all(directory);
        TuiTest::TearDown();
    }

    void makeFile(const std::string& name) { std::ofstream(directory + name) << "x"; }
    // Files F01.RPF ... Fnn.RPF.
    void makeFiles(int n) {
        char name[16];
        for (int i = 1; i <= n; ++i) {
            std::snprintf(name, sizeof name, "F%02d.RPF", i);
            makeFile(name);
        }
    }
    int pick(int options) {
        const int r =
            tui::PickFile(".RPF", directory, picked, options, status, kText, kFrame, kBar);
        EXPECT_EQ(mc.keysLeft(), 0u);
        return r;
    }
    static std::vector<std::string> names(int first, int last) {
        std::vector<std::string> v;
        char name[8];
        for (int i = first; i <= last; ++i) {
            std::snprintf(name, sizeof name, "F%02d", i);
            v.push_back(name);
        }
        v.resize(10);
        return v;
    }
};

TEST_F(FilePicker, PagesThroughTwentyFiveFiles) {
    makeFiles(25);
    mc.ext(tui::KC_PGDN).ext(tui::KC_PGDN).ext(tui::KC_PGDN);  // the third one beeps
    mc.ext(tui::KC_PGUP);                                      // back, the bar on the bottom
    mc.ext(tui::KC_DOWN);                                      // scrolls by one
    for (int i = 0; i < 9; ++i) mc.ext(tui::KC_UP);
    mc.ext(tui::KC_UP);  // on the top row: scrolls back by one
    mc.key(tui::KC_ENTER);
    ASSERT_EQ(pick(0), 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(picked.path, directory + "F11.RPF");
    EXPECT_TRUE(picked.exists);
    EXPECT_EQ(mc.bells(), 1);

    const auto& s = shown.screens;
    ASSERT_EQ(s.size(), 16u);
    EXPECT_NE(s[0].rows.find("\xDA\xC4\xC4SELECT\xC4"), std::string::npos);
    EXPECT_NE(s[0].rows.find("Select from 25 file(s) found"), std::string::npos);
    EXPECT_EQ(s[0].rows.find("Press INS"), std::string::npos) << "no new names when reading";
    EXPECT_EQ(s[0].rows.substr(5 * 81 + 34, 10), "      F01 ") << "names end in column 42";

    struct Expect {
        size_t screen;
        int first, last, barRow;
        const std::string& hint;
    };
    const Expect pages[] = {
        {0, 1, 10, 5, kHintDown},    // the first page
        {1, 11, 20, 5, kHintBoth},   // PgDn: the bar on the first name
        {2, 21, 25, 5, kHintUp},     // PgDn: the last five
        {3, 21, 25, 5, kHintUp},     // PgDn on the last page: nothing moves
        {4, 11, 20, 14, kHintBoth},  // PgUp: the bar on the bottom row
        {5, 12, 21, 14, kHintBoth},  // Down on the bottom row
        {14, 12, 21, 5, kHintBoth},  // Up nine times
        {15, 11, 20, 5, kHintBoth},  // Up on the top row
    };
    for (const Expect& e : pages) {
        SCOPED_TRACE("screen " + std::to_string(e.screen));
        EXPECT_EQ(s[e.screen].names, names(e.first, e.last));
        EXPECT_EQ(s[e.screen].barRow, e.barRow);
        EXPECT_EQ(s[e.screen].hint, e.hint);
    }
}

TEST_F(FilePicker, TheEdgesOfTheWholeListBeep) {
    makeFiles(12);
    mc.ext(tui::KC_UP);                                        // top of the first page
    mc.ext(tui::KC_PGDN).ext(tui::KC_DOWN).ext(tui::KC_DOWN);  // F11, F12, then an empty row
    mc.ext(tui::KC_PGUP);                                      // from the second page: the first
    mc.key(tui::KC_ESC);
    EXPECT_EQ(pick(0), -1);
    EXPECT_EQ(status, tui::NAV_ESC);
    EXPECT_EQ(mc.bells(), 1);
    const auto& s = shown.screens;
    EXPECT_EQ(s[1].names, names(1, 10));
    EXPECT_EQ(s[4].names, names(11, 12));
    EXPECT_EQ(s[4].barRow, 7) << "Down moves onto an empty row";
    EXPECT_EQ(s[5].names, names(1, 10));
    EXPECT_EQ(s[5].hint, kHintDown);
}

TEST_F(FilePicker, EnterOnAnEmptyRowBeepsAndMovesTheBarToTheLastName) {
    makeFiles(3);
    mc.ext(tui::KC_DOWN).ext(tui::KC_DOWN).ext(tui::KC_DOWN).key(tui::KC_ENTER);
    mc.key(tui::KC_ENTER);
    ASSERT_EQ(pick(0), 0);
    EXPECT_EQ(mc.bells(), 1);
    EXPECT_EQ(shown.screens[4].barRow, 7);
    EXPECT_EQ(shown.screens[0].hint, std::string(28, ' '));
    EXPECT_EQ(Attr(19, 25), kFrame);
    EXPECT_EQ(picked.path, directory + "F03.RPF");
}

TEST_F(FilePicker, SavingWithNoFileAsksForTheNameAtOnce) {
    makeFile("OTHER.TXT");
    makeFile("CLEAR.BWD");
    mc.text("plan1\r");
    ASSERT_EQ(pick(tui::PF_NEW_NAMES | tui::PF_SAVE), 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(picked.path, directory + "PLAN1.RPF");
    EXPECT_EQ(picked.name, "PLAN1");
    EXPECT_FALSE(picked.exists);
    EXPECT_EQ(shown.screens[0].rows.substr(20 * 81 + 27, 17), "Enter file name: ");
    EXPECT_EQ(shown.screens[0].rows.find("SELECT"), std::string::npos);
    EXPECT_EQ(Row(20, 44, 5), "plan1");
    EXPECT_EQ(mc.bells(), 0) << "no question, no refusal";
}

TEST_F(FilePicker, InsWithAListedNameAsksBeforeReplacing) {
    makeFiles(2);
    makeFile("PLAN1.RPF");
    // Ins, the name of a listed file, then Esc at the question.
    mc.ext(tui::KC_INS).text("plan1\r").key(tui::KC_ESC);
    EXPECT_EQ(pick(tui::PF_NEW_NAMES | tui::PF_SAVE), -1);
    EXPECT_EQ(status, tui::NAV_ESC);
    ASSERT_GE(shown.screens.size(), 7u);
    EXPECT_NE(shown.screens[0].rows.find("Press INS to enter new file name"), std::string::npos);
    EXPECT_NE(shown.screens.back().rows.find("File already exists, OK to replace?"),
              std::string::npos);

    // Any other key at the question replaces it; a new name is not asked about.
    shown.screens.clear();
    mc.ext(tui::KC_INS).text("plan1\r").key(' ');
    ASSERT_EQ(pick(tui::PF_NEW_NAMES | tui::PF_SAVE), 0);
    EXPECT_TRUE(picked.exists);
    EXPECT_EQ(picked.path, directory + "PLAN1.RPF");
    mc.ext(tui::KC_INS).text("plan2\r");
    ASSERT_EQ(pick(tui::PF_NEW_NAMES | tui::PF_SAVE), 0);
    EXPECT_FALSE(picked.exists);
    EXPECT_EQ(picked.name, "PLAN2");
}

// A typed name that matches a listed file in another letter case is that file: the
// question comes, and the listed file's own name is the path, so no second file appears.
TEST_F(FilePicker, ATypedNameMatchesAListedFileInAnyCase) {
    for (const char* listed : {"lower.rpf", "Mixed.Rpf"}) {
        SCOPED_TRACE(listed);
        std::filesystem::remove_all(directory);
        std::filesystem::create_directory(directory);
        makeFile(listed);
        shown.screens.clear();
        const std::string typed = std::string(listed).substr(0, std::string(listed).find('.'));
        mc.ext(tui::KC_INS).text(typed.c_str()).key('\r').key(' ');
        ASSERT_EQ(pick(tui::PF_NEW_NAMES | tui::PF_SAVE), 0);
        EXPECT_TRUE(picked.exists);
        EXPECT_EQ(picked.path, directory + listed);
        EXPECT_NE(shown.screens.back().rows.find("File already exists, OK to replace?"),
                  std::string::npos);
    }
    // The name as typed, when it is there itself, is kept.
    makeFile("MIXED.RPF");
    mc.ext(tui::KC_INS).text("mixed\r").key(' ');
    ASSERT_EQ(pick(tui::PF_NEW_NAMES | tui::PF_SAVE), 0);
    EXPECT_EQ(picked.path, directory + "MIXED.RPF");
}

TEST_F(FilePicker, ChoosingAListedFileInSaveModeAsksToo) {
    makeFiles(1);
    mc.key(tui::KC_ENTER).key(tui::KC_ESC);
    EXPECT_EQ(pick(tui::PF_NEW_NAMES | tui::PF_SAVE), -1);
    EXPECT_EQ(status, tui::NAV_ESC);
    EXPECT_NE(shown.screens.back().rows.find("File already exists"), std::string::npos);
}

TEST_F(FilePicker, NamesThatAreNoDosFileNamesAreRefused) {
    // Each refused name beeps and asks again; the valid name after it is taken.
    const char* const refused[] = {"CLEAR", "../x", "a.b", "a b", "x/y", "\xE9t\xE9"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        mc.resetCounters();
        mc.text(name).key('\r').text("ok_1\r");  // typing replaces the refused name
        ASSERT_EQ(pick(tui::PF_NEW_NAMES | tui::PF_SAVE), 0);
        EXPECT_EQ(mc.bells(), 1);
        EXPECT_EQ(picked.path, directory + "OK_1.RPF");
    }
    // Lower case is not the reserved name: it is upper-cased like any other.
    mc.text("clear\r");
    ASSERT_EQ(pick(tui::PF_NEW_NAMES | tui::PF_SAVE), 0);
    EXPECT_EQ(picked.name, "CLEAR");
    // Enter on the empty field, or Esc, gives up.
    mc.key('\r');
    EXPECT_EQ(pick(tui::PF_NEW_NAMES | tui::PF_SAVE), -1);
    EXPECT_EQ(status, tui::NAV_ESC);
    mc.text("abc").key(tui::KC_ESC);
    EXPECT_EQ(pick(tui::PF_NEW_NAMES | tui::PF_SAVE), -1);
    EXPECT_EQ(status, tui::NAV_ESC);
}

TEST_F(FilePicker, ReadingWithNoFileShowsTheNote) {
    makeFile("NOTES.TXT");
    mc.key(' ');
    EXPECT_EQ(pick(0), -1);
    EXPECT_EQ(status, tui::NAV_ESC);
    EXPECT_NE(shown.screens[0].rows.find(" No files found!  "), std::string::npos);
    // Ins means nothing without new names.
    makeFiles(1);
    mc.ext(tui::KC_INS).key(tui::KC_ENTER);
    EXPECT_EQ(pick(0), 0);
    EXPECT_EQ(picked.path, directory + "F01.RPF");
}

}  // namespace
