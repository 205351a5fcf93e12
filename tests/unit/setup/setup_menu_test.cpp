// The setup menu on the memory console: F2 over a saved screen, every item of the menu,
// its dialogs, and an output format changed while a key wait runs.
#include "setup/setup_menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/color_scheme.h"
#include "config/config.h"
#include "file_fixture.h"
#include "report/sink.h"
#include "report/tables.h"
#include "setup/setup_dialogs.h"
#include "tui/menu.h"
#include "tui/screen.h"

namespace {

// One above KC_F1. The tests send it through mc.ext, and in key scripts as kExt + F2, like any
// other extended scan code.
constexpr int F2 = tui::KC_F1 + 1;
// Key scripts as lists of codes: an extended key is kExt + its scan code.
constexpr int kExt = 0x10000;

// Everything presented at a key wait: cells with their attributes, and the cursor.
struct Frame {
    // Row-major cells of a 25 by 80 screen: cell (r, c) is at r * 80 + c, which row() and attr()
    // rely on.
    std::vector<platform::Cell> cells;
    int cursorRow = 0, cursorCol = 0;
    bool cursorVisible = false;
    bool inSetup = false;

    // Reads n characters from column col and drops the attributes. The defaults give the whole
    // row, and col + n must stay within 80 for the text to come from row r.
    std::string row(int r, int col = 0, int n = 80) const {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(cells[r * 80 + c].ch);
        return s;
    }
    int attr(int r, int c) const { return cells[r * 80 + c].attr; }
    // Compares characters, attributes and the cursor but not inSetup, so a frame taken inside the
    // setup menu can still equal one taken outside it.
    bool sameScreen(const Frame& o) const {
        if (cells.size() != o.cells.size()) return false;
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i].ch != o.cells[i].ch || cells[i].attr != o.cells[i].attr) return false;
        return cursorRow == o.cursorRow && cursorCol == o.cursorCol &&
               cursorVisible == o.cursorVisible;
    }
};

struct FrameLog {
    std::vector<Frame> frames;
    // Installed as the console's before-key hook, so one Frame is taken each time the code under
    // test waits for a key. frames[0] is the screen at the first key read, and inSetup records
    // setup::InSetupMenu at that moment.
    static void record(platform::MemoryConsole& mc, void* ctx) {
        Frame f;
        f.cells = mc.presented();
        f.cursorRow = mc.presentedCursorRow();
        f.cursorCol = mc.presentedCursorCol();
        f.cursorVisible = mc.presentedCursorVisible();
        f.inSetup = setup::InSetupMenu();
        static_cast<FrameLog*>(ctx)->frames.push_back(f);
    }
};

// The cells of the screen as it stands, as one frame.
Frame screenNow() {
    // Present runs first so that everything drawn so far is counted. The frame is then read from
    // the screen layer's own buffer and cursor rather than from the console's presented copy.
    tui::Present();
    Frame f;
    const platform::Cell* cells = tui::Cells();
    f.cells.assign(cells, cells + 25 * 80);
    f.cursorRow = tui::CursorRow();
    f.cursorCol = tui::CursorCol();
    f.cursorVisible = tui::IsCursorVisible();
    return f;
}

// Keys are scripted on the memory console before the code under test runs, and the frames logged
// at each key wait are inspected afterwards.
class SetupMenuTest : public testfiles::FileTest {
  protected:
    FrameLog log;
    std::string prog;

    void SetUp() override {
        FileTest::SetUp();
        // Replaces the ScreenLog hook that FileTest::SetUp installed, so this fixture logs whole
        // frames with attributes and cursor instead of text rows.
        mc.setBeforeKey(FrameLog::record, &log);
        prog = dir("prog");
        tui::ResetSelectionState();
        config::setConfigDefaults();
        config::setProgramDirectory(prog);
        setup::ResetSetupMenuState();
        report::resetReportSink();
        // Handler slot 1 is the one F2 (KC_F1 + 1) reaches; the help test puts its own handler in
        // slot 0 for F1.
        tui::SetFunctionKeyHandler(setup::SetupKeyHandler, 1);
    }
    void TearDown() override {
        // Setup menu and configuration state are reset here before FileTest puts back the
        // directory, the environment and the console.
        report::resetReportSink();
        config::setConfigDefaults();
        config::resetConfigurationPath();
        setup::ResetSetupMenuState();
        FileTest::TearDown();
    }

    // A screen that shows any fault of the save and restore.
    static void pattern() {
        // Each cell gets the values (r * 7 + c) & 0x7F and 'A' + (r + c) % 26, so neighbouring
        // cells differ in both. For example, row 1 column 2 gets 9 and 'D'.
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 80; ++c)
                tui::PutCell(r, c, static_cast<uint8_t>((r * 7 + c) & 0x7F),
                             static_cast<uint8_t>('A' + (r + c) % 26));
    }
    // Runs the setup menu with the keys already scripted, through F2 in a key read that
    // gets the key 'x' afterwards.
    void throughF2() {
        // 'x' is queued after the scripted keys, so ReadKey first meets F2, whose handler runs the
        // menu and uses up the script; 'x' is returned only after the menu has returned. keysLeft
        // of 0 shows the script was used exactly.
        mc.key('x');
        EXPECT_EQ(tui::ReadKey(tui::KF_ANY), 'x');
        EXPECT_EQ(mc.keysLeft(), 0u);
    }
    static std::string text(int r, int c, int n) {
        std::string s;
        // GetCell holds the character in the low byte and the attribute in the high byte, as
        // attr() below reads it.
        for (int i = 0; i < n; ++i) s += static_cast<char>(tui::GetCell(r, c + i) & 0xFF);
        return s;
    }
    static int attr(int r, int c) { return tui::GetCell(r, c) >> 8; }
    // Read as a C string up to the first NUL, so the 16-byte field must hold one; FileNameDialogs
    // zero-fills it before copying a name in.
    static std::string name(const std::array<char, 16>& field) { return field.data(); }
    void script(const std::vector<int>& keys) {
        // Codes at or above kExt are sent as extended keys with the offset taken off; for example,
        // kExt + KC_DOWN becomes mc.ext(KC_DOWN).
        for (int k : keys) k >= kExt ? mc.ext(k - kExt) : mc.key(k);
    }
};

// ---- F2 over a saved screen -------------------------------------------------------------

TEST_F(SetupMenuTest, F2GivesTheScreenAndTheCursorBackExactly) {
    struct Case {
        const char* how;
        std::vector<int> keys;
        bool cursorVisible;
    };
    const Case cases[] = {
        {"Esc", {tui::KC_ESC}, true},
        {"hot key Q (Done)", {'q'}, false},
        {"End, Enter (Done) after a change", {'m', kExt + tui::KC_END, tui::KC_ENTER}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        log.frames.clear();
        // Defaults are restored for each case because the third case types 'm', which switches the
        // colours to the monochrome set.
        config::setConfigDefaults();
        pattern();
        // The cursor position and its visibility both change from case to case, so the restore of
        // each is checked.
        tui::SetCursor(7, 33);
        if (c.cursorVisible)
            tui::ShowCursor();
        else
            tui::HideCursor();
        const Frame before = screenNow();
        mc.ext(F2);
        script(c.keys);
        throughF2();
        EXPECT_TRUE(screenNow().sameScreen(before));
        // frames[0] is the pattern at the read that takes F2, frames[1] is the first wait inside
        // the menu, and the last frame is the wait that reads 'x'.
        ASSERT_GE(log.frames.size(), 2u);
        // The 26-character title is centred on row 0, from column 27 to column 52.
        EXPECT_EQ(log.frames[1].row(0, 27, 26), "< Setup User Preferences >");
        EXPECT_TRUE(log.frames[1].inSetup);
        EXPECT_TRUE(log.frames.back().sameScreen(before)) << "presented before the next key";
        EXPECT_FALSE(setup::InSetupMenu());
    }
}

TEST_F(SetupMenuTest, TheSetupScreenAndMenu) {
    mc.ext(F2).key(tui::KC_ESC);
    throughF2();
    const Frame& f = log.frames[1];
    const int background = config::color(config::CLR_OUTPUT_BACKGROUND);
    // The corner cells of the frame are checked at the top left and bottom right.
    EXPECT_EQ(f.row(0, 0, 1), "\xC9");
    EXPECT_EQ(f.row(24, 79, 1), "\xBC");
    EXPECT_EQ(f.attr(0, 0), background);
    // The title uses the output text colour with bit 3, the bright foreground bit of a text
    // attribute, added.
    EXPECT_EQ(f.attr(0, 27), config::color(config::CLR_OUTPUT_TEXT) | 0x08);
    EXPECT_EQ(f.row(24, 30, 19), " Press F1 for help ");
    EXPECT_EQ(f.attr(24, 30), background) << "the note keeps the colours of the frame";
    // The menu: 13 items centred, the bar on the first one.
    EXPECT_EQ(f.row(6, 17, 31), " Colors:   Select Screen Colors");
    EXPECT_EQ(f.row(18, 17, 26), " Done:     QUIT Setup Menu");
    EXPECT_EQ(f.attr(6, 20), config::color(config::CLR_SUBMENU_BAR));
    EXPECT_EQ(f.attr(7, 20), config::color(config::CLR_SUBMENU_TEXT));
}

// A menu bar under the setup menu keeps its place and its highlight: after Done the bar
// moves on in its own width and colour, and Enter chooses the entry it is on.
TEST_F(SetupMenuTest, AMenuUnderTheSetupMenuCarriesOn) {
    static const tui::MenuEntry entries[] = {
        {0, "Alpha"}, {0, "Bravo"}, {0, "Charlie"}, {0, "Delta"}, {0, "*"}};
    static const tui::MenuDef menu = {"[ M ]", entries};
    tui::ClearScreen(0x17);
    // Down moves the bar from Bravo to Charlie (frame 1). F2 opens the setup menu, where the two
    // Downs and 'q' (Done) give frames 2 to 4. Back in the menu, frame 5 again shows the bar on
    // Charlie, and Down moves it to Delta (frame 6) before Enter chooses index 3.
    script({kExt + tui::KC_DOWN, kExt + F2, kExt + tui::KC_DOWN, kExt + tui::KC_DOWN, 'q',
            kExt + tui::KC_DOWN, tui::KC_ENTER});
    const int chosen = tui::RunMenu(menu, tui::MF_SAVE | tui::MF_SHADOW, 1,
                                    {.frame = 0x70, .text = 0x70, .bar = 0x1F}, 1);
    EXPECT_EQ(chosen, 3);
    ASSERT_EQ(log.frames.size(), 7u);
    EXPECT_TRUE(log.frames[5].sameScreen(log.frames[1])) << "the bar on Charlie, as before F2";
    // The entries stand from column 37; the bar covers the 7 cells of the longest one.
    const Frame& moved = log.frames[6];
    EXPECT_EQ(moved.row(14, 37, 5), "Delta");
    EXPECT_EQ(moved.attr(14, 37), 0x1F);
    // Columns 37 to 43 are the 7 cells of "Charlie", and column 44 is back to the text colour.
    EXPECT_EQ(moved.attr(14, 43), 0x1F);
    EXPECT_EQ(moved.attr(14, 44), 0x70);
    // Row 13, which holds Charlie, has lost the bar now that it has moved down.
    EXPECT_EQ(moved.attr(13, 37), 0x70);
}

// F2 inside the setup menu reaches the menu as a key without a handler: nothing happens.
TEST_F(SetupMenuTest, F2InsideSetupDoesNothing) {
    // Frames 0 and 1 are before F2 and the first wait in the menu. Frame 2 follows the Down,
    // frames 3 and 4 follow each inner F2, and frame 5 is the wait for 'x'. Frames 3 and 4
    // matching frame 2, with no bell, show that the inner F2 had no effect.
    mc.ext(F2).ext(tui::KC_DOWN).ext(F2).ext(F2).key(tui::KC_ESC);
    throughF2();
    ASSERT_EQ(log.frames.size(), 6u);
    EXPECT_TRUE(log.frames[3].sameScreen(log.frames[2]));
    EXPECT_TRUE(log.frames[4].sameScreen(log.frames[2]));
    EXPECT_EQ(mc.bells(), 0);
}

// The help key works inside the setup menu and its dialogs, and finds the menu running.
TEST_F(SetupMenuTest, F1InsideSetupReachesTheHelpHandlerWithTheFlagSet) {
    // Static so that the lambda, which captures nothing, can record into it.
    static std::vector<bool> seen;
    seen.clear();
    tui::SetFunctionKeyHandler([] { seen.push_back(setup::InSetupMenu()); }, 0);
    // F1 outside the menu records false. F2 opens the menu, where F1 records true, and 'i' opens
    // the lines-per-page dialog, where F1 records true again. 60 and Enter are then stored, and
    // Esc leaves the menu.
    mc.ext(tui::KC_F1).ext(F2).ext(tui::KC_F1).key('i').ext(tui::KC_F1).text("60");
    mc.key(tui::KC_ENTER).key(tui::KC_ESC);
    throughF2();
    // Slot 0 is cleared here because TearDown does not touch the function-key handlers.
    tui::SetFunctionKeyHandler(nullptr, 0);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(config::setupConfig().linesPerPage, 60) << "the dialog went on after F1";
}

// ---- Colour resets ----------------------------------------------------------------------

TEST_F(SetupMenuTest, ColourResetsRedrawTheSetupScreenInTheNewSetAtOnce) {
    // The frames are: before F2, the menu reading 'm', after the monochrome reset reading 'c',
    // after the colour reset reading Esc, and the wait for 'x'.
    mc.ext(F2).key('m').key('c').key(tui::KC_ESC);
    throughF2();
    ASSERT_EQ(log.frames.size(), 5u);
    const auto& mono = config::kMonochromeDefaults;
    const auto& colour = config::kColorDefaults;
    // After "Reset to Monochrome Default Choices" the next pass draws in the monochrome set.
    EXPECT_EQ(log.frames[2].attr(0, 0), mono[config::CLR_OUTPUT_BACKGROUND]);
    EXPECT_EQ(log.frames[2].attr(0, 27), mono[config::CLR_OUTPUT_TEXT] | 0x08);
    EXPECT_EQ(log.frames[2].attr(7, 20), mono[config::CLR_SUBMENU_TEXT]);
    EXPECT_EQ(log.frames[2].attr(8, 20), mono[config::CLR_SUBMENU_BAR]) << "bar kept on item 2";
    // And "Reset to Color Default Choices" back in the colour set.
    EXPECT_EQ(log.frames[3].attr(0, 0), colour[config::CLR_OUTPUT_BACKGROUND]);
    EXPECT_EQ(log.frames[3].attr(7, 20), colour[config::CLR_SUBMENU_BAR]);
    // The colour reset also sets colorFlag back to 1.
    EXPECT_EQ(config::setupConfig().colorFlag, 1);
    EXPECT_EQ(config::setupConfig().colors, colour);
}

TEST_F(SetupMenuTest, ResetsSetTheColourFlag) {
    setup::ResetColors(0);
    EXPECT_EQ(config::setupConfig().colorFlag, 0);
    EXPECT_EQ(config::setupConfig().colors, config::kMonochromeDefaults);
    setup::ResetColors(1);
    EXPECT_EQ(config::setupConfig().colorFlag, 1);
    EXPECT_EQ(config::setupConfig().colors, config::kColorDefaults);
}

// A monochrome display has no colour set: the colour reset gives the monochrome one too.
TEST_F(SetupMenuTest, ColourResetOnAMonochromeDisplay) {
    mc.setMonochrome(true);
    // The screen state is reset after the console turns monochrome, so ResetColors sees a
    // monochrome display.
    tui::ResetScreenState();
    setup::ResetColors(1);
    EXPECT_EQ(config::setupConfig().colors, config::kMonochromeDefaults);
}

// ---- Colour editor ----------------------------------------------------------------------

TEST_F(SetupMenuTest, ColourEditorShowsThePaletteAndTheSlotsInTheirColours) {
    tui::ClearScreen(0x17);
    // A single Esc ends the editor at its first wait, so frames[0] is its opening screen.
    mc.key(tui::KC_ESC);
    setup::EditScreenColors();
    const Frame& f = log.frames[0];
    // The palette lists each attribute value in that attribute; for example, 100 stands at row 7
    // column 23 with attribute 100, and 127 at row 8 column 67.
    EXPECT_EQ(f.row(1, 7, 8), "  0,  1,");
    EXPECT_EQ(f.row(7, 23, 4), "100,");
    EXPECT_EQ(f.attr(7, 23), 100);
    EXPECT_EQ(f.row(8, 67, 4), "127,");
    EXPECT_EQ(f.attr(8, 67), 127);
    // Slot 0 is on row 10, its name drawn in its own value (23) at column 9, and the value field
    // at column 34 is shown in the item-select colour as the current field.
    EXPECT_EQ(f.row(10, 9, 21), "Main Background Color");
    EXPECT_EQ(f.attr(10, 9), 23);
    EXPECT_EQ(f.row(10, 34, 3), "23 ");
    EXPECT_EQ(f.attr(10, 35), config::color(config::CLR_ITEM_SELECT)) << "field 0 highlighted";
    EXPECT_EQ(f.row(21, 9, 18), "Output Title Color");
    // The second column of slots has names from column 41 and values at column 66. Item Select
    // Color's value 112 is shown in the output text colour because it is not the current field.
    EXPECT_EQ(f.row(16, 41, 17), "Item Select Color");
    EXPECT_EQ(f.row(16, 66, 3), "112");
    EXPECT_EQ(f.attr(16, 66), config::color(config::CLR_OUTPUT_TEXT));
    EXPECT_EQ(f.row(23, 0, 47), "  Select item using the cursor keys (\x18\x19\x1A\x1B) then");
    EXPECT_EQ(f.row(24, 0, 80),
              "  Press ESC when finished.     New colors display next time screen is updated.  ");
    EXPECT_EQ(f.attr(24, 2), config::color(config::CLR_BOTTOM_PROMPT));
}

TEST_F(SetupMenuTest, ColourEditorChangesASlotAndRedrawsItsName) {
    tui::ClearScreen(0x17);
    // Down three times to slot 3, 79 Enter; Right from slot 3 to slot 15, 300 is refused.
    mc.ext(tui::KC_DOWN).ext(tui::KC_DOWN).ext(tui::KC_DOWN).text("79").key(tui::KC_ENTER);
    mc.ext(tui::KC_UP).ext(tui::KC_RIGHT).text("300").key(tui::KC_ENTER);
    mc.key(tui::KC_ESC);
    setup::EditScreenColors();
    const auto& colors = config::setupConfig().colors;
    // After 79 and Enter on slot 3 the next Up lands back on slot 3, so Enter had moved on one
    // slot.
    EXPECT_EQ(colors[3], 79);
    EXPECT_EQ(attr(13, 9), 79) << "the name in its new colour";
    // Slot 3 is on row 13, three rows below slot 0 on row 10.
    EXPECT_EQ(text(13, 34, 3), "79 ");
    EXPECT_EQ(colors[15], config::kColorDefaults[15]) << "300 is no attribute";
    EXPECT_EQ(text(13, 66, 3), "79 ");
    // The refused 300 rings at least one bell.
    EXPECT_GE(mc.bells(), 1);
}

// The blink keys of the form (43 sets, 45 clears bit 7) work on the colour slots.
TEST_F(SetupMenuTest, ColourEditorBlinkKeys) {
    tui::ClearScreen(0x17);
    mc.ext('+').key(tui::KC_ESC);
    setup::EditScreenColors();
    // 23 | 0x80 is 151. Both the value field and the slot name on row 10 show it.
    EXPECT_EQ(config::setupConfig().colors[0], 23 | 0x80);
    EXPECT_EQ(text(10, 34, 3), "151");
    EXPECT_EQ(attr(10, 9), 151);
    // A second run of the editor with '-' clears bit 7 again.
    mc.ext('-').key(tui::KC_ESC);
    setup::EditScreenColors();
    EXPECT_EQ(config::setupConfig().colors[0], 23);
}

// ---- Output format ----------------------------------------------------------------------

TEST_F(SetupMenuTest, OutputFormatChoice) {
    struct Case {
        const char* how;
        int start;
        std::vector<int> keys;
        int expected;
    };
    const Case cases[] = {
        {"Down, Enter from numbers", 0, {kExt + tui::KC_DOWN, tui::KC_ENTER}, 1},
        {"Up, Enter from dates", 1, {kExt + tui::KC_UP, tui::KC_ENTER}, 0},
        {"Enter keeps the current one", 1, {tui::KC_ENTER}, 1},
        {"Esc keeps numbers", 0, {kExt + tui::KC_DOWN, tui::KC_ESC}, 0},
        {"Esc keeps dates", 1, {tui::KC_ESC}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        log.frames.clear();
        tui::ClearScreen(0x17);
        // Format 0 is numbers and format 1 is dates, matching the case names.
        config::setupConfig().outputFormat = static_cast<uint16_t>(c.start);
        script(c.keys);
        setup::ChooseOutputFormat();
        EXPECT_EQ(config::setupConfig().outputFormat, c.expected);
        ASSERT_FALSE(log.frames.empty());
        const Frame& f = log.frames[0];
        EXPECT_EQ(f.row(11, 24, 31), "[Select Payment Display Option]");
        const int bar = config::color(config::CLR_SUBMENU_BAR);
        // Row 12 is numbers and row 13 is dates, so the bar's row is 12 + start.
        EXPECT_EQ(f.attr(12 + c.start, 30), bar) << "the list starts on the current format";
        // Read after the list has closed: cell (12, 30) is back to the 0x17 that ClearScreen put
        // there.
        EXPECT_EQ(attr(12, 30), 0x17) << "the list gives back what it covered";
    }
}

// F2 at a key wait, the format changed to dates, Done: the wait goes on over its page as
// it was, and the format that a running table remembered no longer holds, which is how a
// table sees that it must stop at its next row.
TEST_F(SetupMenuTest, AFormatChangedDuringAKeyWaitIsSeenAfterIt) {
    config::setupConfig().outputFormat = 0;
    pattern();
    const Frame before = screenNow();
    // Captured before F2, so the comparison afterwards shows whether the change made inside the
    // menu is visible once it returns.
    const report::OutputFormat remembered = report::outputFormat();
    // In the menu, 'u' opens the format list, Down moves to dates, Enter chooses it, and 'q' is
    // Done.
    mc.ext(F2).key('u').ext(tui::KC_DOWN).key(tui::KC_ENTER).key('q');
    throughF2();
    EXPECT_TRUE(screenNow().sameScreen(before));
    EXPECT_NE(report::outputFormat(), remembered);
    EXPECT_TRUE(report::showsDates());
}

// ---- Printer ----------------------------------------------------------------------------

TEST_F(SetupMenuTest, PrinterChoice) {
    struct Case {
        const char* how;
        std::vector<int> keys;
        int index;
        const char* device;
        bool streamOpen;
    };
    // Index 3 is the file VALMOR.PRN, which each case starts on; Down gives index 4 (No Printer)
    // and three Ups give index 0 (LPT1).
    const Case cases[] = {
        {"Down, Enter", {kExt + tui::KC_DOWN, tui::KC_ENTER}, 4, "No Printer", false},
        {"Up three times, Enter",
         {kExt + tui::KC_UP, kExt + tui::KC_UP, kExt + tui::KC_UP, tui::KC_ENTER},
         0,
         "LPT1",
         false},
        {"hot key V: the file chosen again is reopened by the next job",
         {'v'},
         3,
         "VALMOR.PRN",
         false},
        {"Esc keeps the printer and its stream",
         {kExt + tui::KC_UP, tui::KC_ESC},
         3,
         "VALMOR.PRN",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        log.frames.clear();
        tui::ClearScreen(0x17);
        // Each case starts on the file printer with an open stream, so streamOpen shows whether
        // the choice closed it.
        config::selectPrinter(config::PRINTER_FILE);
        ASSERT_EQ(report::openReportStream(), 0);
        script(c.keys);
        setup::ChoosePrinter();
        const config::SetupConfig& cfg = config::setupConfig();
        EXPECT_EQ(cfg.printerIndex, c.index);
        EXPECT_STREQ(cfg.deviceName, c.device);
        EXPECT_EQ(report::reportStreamOpen(), c.streamOpen);
        ASSERT_FALSE(log.frames.empty());
        EXPECT_EQ(log.frames[0].row(9, 36, 8), "[ Menu ]");
        EXPECT_EQ(log.frames[0].attr(13, 36), config::color(config::CLR_SUBMENU_BAR))
            << "the list starts on VALMOR.PRN";
        // The stream is closed so that the next case's openReportStream can succeed again.
        report::closeReportStream();
    }
}

// ---- Margin and lines per page ----------------------------------------------------------

TEST_F(SetupMenuTest, NumberDialogs) {
    enum Which { MARGIN, LINES };
    struct Case {
        const char* how;
        Which which;
        std::string typed;  // '\x1b' Esc, '\b' Backspace, '\r' Enter
        int expected;
    };
    // The defaults are 66 lines and a margin of 3. Esc, an empty entry, and digits erased before
    // Enter all keep the old value, and the field takes at most 3 digits for lines and 2 for the
    // margin.
    const Case cases[] = {
        {"60 lines is stored", LINES, "60\r", 60},
        {"Esc keeps 66", LINES, "6\x1b", 66},
        {"Enter alone keeps 66", LINES, "\r", 66},
        {"digits rubbed out keep 66", LINES, "6\b\r", 66},
        {"three digits at most", LINES, "1234\r", 123},
        {"margin 5", MARGIN, "5\r", 5},
        {"margin 0 is a value", MARGIN, "0\r", 0},
        {"two digits at most", MARGIN, "123\r", 12},
        {"Esc keeps the margin", MARGIN, "\x1b", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        log.frames.clear();
        config::setConfigDefaults();
        // Cast through unsigned char so that each character goes out as a non-negative key code.
        for (char k : c.typed) mc.key(static_cast<unsigned char>(k));
        if (c.which == LINES)
            setup::EditLinesPerPage();
        else
            setup::EditMargin();
        const config::SetupConfig& cfg = config::setupConfig();
        EXPECT_EQ(c.which == LINES ? cfg.linesPerPage : cfg.margin, c.expected);
        ASSERT_FALSE(log.frames.empty());
        const Frame& f = log.frames[0];
        if (c.which == LINES) {
            EXPECT_EQ(f.row(13, 22, 25), "Lines per page is    : 66");
            EXPECT_EQ(f.row(14, 22, 23), "Select lines per page: ");
        } else {
            EXPECT_EQ(f.row(13, 22, 28), "Top & bottom margin is  : 3 ");
            EXPECT_EQ(f.row(14, 22, 26), "Select top/bottom margin: ");
        }
        EXPECT_EQ(f.row(15, 22, 30), "(Press ESC to leave unchanged)");
        // The dialog box runs from row 12 column 20 to row 16 column 60.
        EXPECT_EQ(f.row(12, 20, 1), "\xDA");
        EXPECT_EQ(f.row(16, 60, 1), "\xD9");
        EXPECT_EQ(f.attr(13, 22), config::color(config::CLR_SUBMENU_TEXT));
        EXPECT_EQ(f.cursorRow, 14);
        // The cursor waits just after the prompt: 22 + 23 = 45 for lines, and 22 + 26 = 48 for the
        // margin.
        EXPECT_EQ(f.cursorCol, c.which == LINES ? 45 : 48);
    }
}

// ---- Setup string -----------------------------------------------------------------------

TEST_F(SetupMenuTest, SetupStringCodesAndLength) {
    tui::ClearScreen(0x17);
    // 1B in the first field, 41 in the second; Esc ends the codes; length 2.
    mc.text("1b").key(tui::KC_ENTER).text("41").key(tui::KC_ENTER).key(tui::KC_ESC);
    // After Esc ends the codes, the length prompt takes 2 and Enter.
    mc.text("2").key(tui::KC_ENTER);
    setup::EditSetupString();
    const config::SetupConfig& cfg = config::setupConfig();
    EXPECT_EQ(cfg.setupCodes[0], 0x1B);
    EXPECT_EQ(cfg.setupCodes[1], 0x41);
    EXPECT_EQ(cfg.setupCodes[2], 0);
    EXPECT_EQ(cfg.setupLength, 2);
    // Each code takes three columns, two hex digits and a space, from column 15; the 16th code is
    // at 15 + 15 * 3 = 60.
    EXPECT_EQ(text(13, 15, 12), "1B 41  0  0 ");
    const Frame& f = log.frames[0];
    EXPECT_EQ(f.row(10, 21, 37), " Position cursor and enter new value ");
    EXPECT_EQ(f.attr(10, 21), config::color(config::CLR_OUTPUT_TITLE));
    EXPECT_EQ(f.row(15, 31, 18), " ESC to end input ");
    EXPECT_EQ(f.row(12, 15, 39), "Printer setup string (in hexidecimal): ");
    EXPECT_EQ(f.row(13, 60, 3), " 0 ") << "the 16th code at column 60";
    // Read from the screen as it stands after the dialog, where the length prompt on row 14
    // remains.
    EXPECT_EQ(text(14, 19, 42), "Enter # valid characters in setup string: ");
}

TEST_F(SetupMenuTest, SetupStringLength) {
    struct Case {
        const char* how;
        std::string typed;  // after Esc has ended the codes
        int expected;
        int bells;
    };
    const Case cases[] = {
        {"16 is the most", "16\r", 16, 0},
        {"17 is refused and asked again", "17\r5\r", 5, 1},
        {"an empty entry gives 0", "\r", 0, 0},
        {"Esc gives 0", "3\x1b", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A non-zero starting length shows that Esc and an empty entry set 0 rather than keep the
        // old value.
        config::setupConfig().setupLength = 7;
        // The bell count is cleared so that each case counts only its own bells.
        mc.resetCounters();
        // Esc at the first code field ends the code entry at once, leaving only the length prompt
        // to script.
        mc.key(tui::KC_ESC);
        for (char k : c.typed) mc.key(static_cast<unsigned char>(k));
        setup::EditSetupString();
        EXPECT_EQ(config::setupConfig().setupLength, c.expected);
        EXPECT_EQ(mc.bells(), c.bells);
    }
}

// ---- Header and footer names ------------------------------------------------------------

TEST_F(SetupMenuTest, FileNameDialogs) {
    struct Case {
        const char* how;
        bool footer;
        std::string before, typed, after;
    };
    const Case cases[] = {
        {"a header name", false, "", "HEAD.TXT\r", "HEAD.TXT"},
        {"a footer name", true, "", "FOOT.TXT\r", "FOOT.TXT"},
        {"Enter alone keeps it", false, "OLD.TXT", "\r", "OLD.TXT"},
        {"typing replaces it", true, "OLD.TXT", "N\r", "N"},
        {"Esc empties it: no file", false, "OLD.TXT", "\x1b", ""},
        {"twelve characters at most", true, "", "ABCDEFGHIJKLMN\r", "ABCDEFGHIJKL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        log.frames.clear();
        config::SetupConfig& cfg = config::setupConfig();
        auto& field = c.footer ? cfg.footerName : cfg.headerName;
        // The field is zeroed before the old name is copied in, so the name stays NUL-terminated.
        field.fill(0);
        std::memcpy(field.data(), c.before.data(), c.before.size());
        for (char k : c.typed) mc.key(static_cast<unsigned char>(k));
        c.footer ? setup::EditFooterName() : setup::EditHeaderName();
        EXPECT_EQ(name(field), c.after);
        const Frame& f = log.frames[0];
        EXPECT_EQ(f.row(12, 18, 32), c.footer ? "Enter filename for footer file: "
                                              : "Enter filename for header file: ");
        // The old name is shown padded to 12 columns at column 50, which is 18 plus the
        // 32-character prompt.
        EXPECT_EQ(f.row(12, 50, 12), (c.before + std::string(12, ' ')).substr(0, 12));
        EXPECT_EQ(f.attr(12, 50), config::color(config::CLR_VALUE_INPUT));
        EXPECT_EQ(f.cursorCol, 50);
    }
}

// ---- Save and load ----------------------------------------------------------------------

TEST_F(SetupMenuTest, SaveAndLoadThroughTheMenu) {
    // Lines per page 60, saved with T; then changed to 50, loaded back with L.
    mc.ext(F2).key('i').text("60").key(tui::KC_ENTER).key('t');
    mc.key('i').text("50").key(tui::KC_ENTER).key('l').key('q');
    throughF2();
    // The file is written in the program directory set in SetUp.
    const std::string saved = testfiles::readFile(prog + "VALMOR.CFG");
    ASSERT_EQ(saved.size(), config::kConfigFileSize);
    // Byte 74 of the saved image holds lines per page as written here.
    EXPECT_EQ(static_cast<uint8_t>(saved[74]), 60);
    EXPECT_EQ(config::setupConfig().linesPerPage, 60);
    EXPECT_EQ(mc.bells(), 0);
}

TEST_F(SetupMenuTest, LoadReplacesTheColoursAtOnceAndClosesTheStream) {
    config::SetupConfig other = config::setupConfig();
    other.colorFlag = 0;
    other.colors = config::kMonochromeDefaults;
    other.printerIndex = 4;
    // The image is written where the menu's load looks, in the program directory, before the menu
    // runs.
    const auto image = config::encodeConfiguration(other);
    testfiles::writeFile(prog + "VALMOR.CFG",
                         std::string(reinterpret_cast<const char*>(image.data()), image.size()));
    config::selectPrinter(config::PRINTER_FILE);
    // The stream is open before the load so the check afterwards shows that loading closed it.
    ASSERT_EQ(report::openReportStream(), 0);
    mc.ext(F2).key('l').key(tui::KC_ESC);
    throughF2();
    // The frames are: before F2, the menu reading 'l', the menu redrawn after the load reading
    // Esc, and the wait for 'x'.
    ASSERT_EQ(log.frames.size(), 4u);
    EXPECT_EQ(log.frames[2].attr(0, 0), config::kMonochromeDefaults[config::CLR_OUTPUT_BACKGROUND]);
    // printerIndex 4 in the loaded image gives the device name "No Printer".
    EXPECT_STREQ(config::setupConfig().deviceName, "No Printer");
    EXPECT_FALSE(report::reportStreamOpen());
}

TEST_F(SetupMenuTest, LoadWithoutAFileChangesNothingAndShowsNothing) {
    // A value that is not a default, so a load that changed anything would show.
    config::setupConfig().linesPerPage = 61;
    mc.ext(F2).key('l').key(tui::KC_ESC);
    throughF2();
    EXPECT_EQ(config::setupConfig().linesPerPage, 61);
    ASSERT_EQ(log.frames.size(), 4u);
    // Only characters are compared, row by row, so the streamed message is a row number on
    // failure.
    for (int r = 0; r < 25; ++r) EXPECT_EQ(log.frames[2].row(r), log.frames[1].row(r)) << r;
    EXPECT_EQ(mc.bells(), 0);
}

TEST_F(SetupMenuTest, SaveThatCannotCreateTheFileShowsTheMessageAndTheMenuGoesOn) {
    // Neither beside the program nor in a configuration directory under a regular file.
    testfiles::writeFile(root + "plainfile", "x");
    // Both the XDG configuration directory and the program directory point at places that cannot
    // be created, so the save has nowhere to write.
    setEnv("XDG_CONFIG_HOME", root + "plainfile/config");
    config::setProgramDirectory(root + "missing/");
    // Space answers the message, and Esc then leaves the menu.
    mc.ext(F2).key('t').key(' ').key(tui::KC_ESC);
    throughF2();
    // The frames are: before F2, the menu reading 't', the message reading ' ', the menu again
    // reading Esc, and the wait for 'x'.
    ASSERT_EQ(log.frames.size(), 5u);
    bool shown = false;
    for (int r = 0; r < 25; ++r)
        shown = shown || log.frames[2].row(r).find("Can't open data file!") != std::string::npos;
    EXPECT_TRUE(shown);
    EXPECT_EQ(log.frames[3].row(6, 17, 31), " Colors:   Select Screen Colors");
    EXPECT_EQ(mc.bells(), 2);
}

}  // namespace
