// The terminal console on real terminal types: output to a file (bytes counted and
// looked at), keys from a pipe, and a pseudo-terminal where the terminal's modes and
// size matter.
#include "platform/terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/menu_screen.h"

namespace platform {
namespace {

constexpr int kRows = 25;

using testscreens::menuScreen;

// Holds the process locale for one test and puts back the old one when destroyed, so a test run in
// the C locale does not change the locale of the tests that follow it.
class LocaleGuard {
  public:
    // The name that setlocale returns points to storage that the next setlocale call may
    // overwrite, so it is copied into a std::string before the locale is changed.
    explicit LocaleGuard(const char* name) : old_(std::setlocale(LC_ALL, nullptr)) {
        std::setlocale(LC_ALL, name);
    }
    ~LocaleGuard() { std::setlocale(LC_ALL, old_.c_str()); }

  private:
    std::string old_;
};

// Output to a temporary file, keys from a pipe.
class TerminalFileTest : public testing::Test {
  protected:
    // The keyboard pipe and the output file, without a console.
    void streams(const char* locale = "C.UTF-8") {
        // The locale is set before the console is created, so the console decides between Unicode
        // glyphs and the line-drawing set from this locale.
        locale_ = std::make_unique<LocaleGuard>(locale);
        // The console reads keys from the read end, and type() writes to keys_[1], so every test
        // can feed keys exactly when it wants.
        ASSERT_EQ(pipe(keys_), 0);
        in_ = fdopen(keys_[0], "r");
        // The temporary file stands in for the screen; written() reads back what the console put
        // into it.
        out_ = std::tmpfile();
        ASSERT_TRUE(in_ && out_);
    }
    void open(const char* term, const char* locale = "C.UTF-8") {
        streams(locale);
        // Every console here is sized to the full screen that present() sends, kRows by
        // kScreenCols.
        console_ = TerminalConsole::create(in_, out_, term, kRows, kScreenCols);
        ASSERT_TRUE(console_);
    }
    // Closing everything in TearDown as well lets a test end in the middle of its cases.
    void TearDown() override { shut(); }
    // Console, streams and locale closed, so that open() can start afresh.
    void shut() {
        // The console is released first, while the streams it was given are still open; the
        // streams are closed after it.
        console_.reset();
        if (in_) std::fclose(in_);
        if (keys_[1] >= 0) close(keys_[1]);
        if (out_) std::fclose(out_);
        // The pointers, the pipe end and the read position are reset, so shut() can run twice and
        // the next file is read from its start.
        in_ = out_ = nullptr;
        keys_[1] = -1;
        seen_ = 0;
        locale_.reset();
    }
    void type(const std::string& bytes) {
        // A short write fails the test, because a key the console never receives would make a
        // later readKey wait for ever.
        ASSERT_EQ(write(keys_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void closeKeyboard() {
        // Closing the write end makes the console's next read after the buffered bytes see end of
        // input.
        close(keys_[1]);
        keys_[1] = -1;
    }
    // Everything written since the last call.
    std::string written() {
        // The console writes through stdio, so its buffered bytes must reach the file before the
        // file's size is measured.
        std::fflush(out_);
        // The file's end minus seen_ is the number of new bytes. For example, if seen_ is 2400 and
        // the end is 2550, the call returns 150 bytes.
        const off_t end = lseek(fileno(out_), 0, SEEK_END);
        std::string s(static_cast<size_t>(end - seen_), '\0');
        if (!s.empty()) {
            // pread reads at the given offset and leaves the file offset alone, so the console's
            // later writes still go to the end.
            EXPECT_EQ(pread(fileno(out_), s.data(), s.size(), seen_), end - seen_);
        }
        seen_ = end;
        return s;
    }
    void present(const std::vector<Cell>& cells, bool cursor = false, int row = 0, int col = 0) {
        // The row count comes from the cell count. A 25-row screen of kScreenCols-wide rows gives
        // 25.
        console_->present(cells.data(), static_cast<int>(cells.size()) / kScreenCols, row, col,
                          cursor);
    }

    std::unique_ptr<LocaleGuard> locale_;
    int keys_[2] = {-1, -1};
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
    off_t seen_ = 0;
    std::unique_ptr<TerminalConsole> console_;
};

bool contains(const std::string& hay, const std::string& needle) {
    return hay.find(needle) != std::string::npos;
}

TEST_F(TerminalFileTest, BarMoveWritesOnlyTheTwoChangedRows) {
    open("xterm-256color");
    present(menuScreen(0));
    const std::string full = written();
    present(menuScreen(1));
    const std::string move = written();

    // A first paint of a whole menu screen has no earlier frame to compare with, so every cell
    // goes out.
    EXPECT_GT(full.size(), 2000u);
    // 106 cells changed: their text once, two cursor moves, a few colour changes.
    EXPECT_GE(move.size(), 106u);
    EXPECT_LT(move.size(), 300u);
    // The move must cost less than a fifth of a full paint. This holds the console to writing
    // changed rows only.
    EXPECT_LT(move.size() * 5, full.size());
    EXPECT_TRUE(contains(move, " ENTRY0  - Compute"));
    EXPECT_TRUE(contains(move, " ENTRY1  - Compute"));
    EXPECT_FALSE(contains(move, "ENTRY2"));
    EXPECT_FALSE(contains(move, "VALMOR"));

    // The same screen again changes no cell, so only a few control bytes, or none, may go out.
    present(menuScreen(1));
    EXPECT_LT(written().size(), 16u) << "nothing changed, nearly nothing written";
}

TEST_F(TerminalFileTest, GlyphsAreWrittenAsUnicodeInAUtf8Locale) {
    open("xterm-256color");
    // This is true in the C.UTF-8 locale that open() sets by default.
    EXPECT_TRUE(console_->unicodeGlyphs());
    present(menuScreen(0));
    const std::string out = written();
    EXPECT_TRUE(contains(out, "\u2554\u2550\u2550"));  // top-left corner, double lines
    EXPECT_TRUE(contains(out, "\u255D"));
    EXPECT_TRUE(contains(out, "\u2591"));  // shade
    EXPECT_TRUE(contains(out, "VALMOR 3.12"));
}

TEST_F(TerminalFileTest, GlyphsUseLineDrawingOutsideUtf8) {
    open("xterm-256color", "C");
    EXPECT_FALSE(console_->unicodeGlyphs());
    std::vector<Cell> cells = menuScreen(0);
    // Cell 24 * kScreenCols is the first cell of row 24, the last of the 25 rows. There it
    // overwrites part of the menu with a character that has no line-drawing glyph.
    cells[24 * kScreenCols + 0] = Cell{0x82, 0x07};  // e acute: no line-drawing glyph
    present(cells);
    const std::string out = written();
    EXPECT_TRUE(contains(out, "\x1b(0")) << "the line-drawing set is switched on";
    EXPECT_TRUE(contains(out, "lq")) << "corner and line in the line-drawing set";
    // Every byte must be 7-bit. In the C locale, neither a UTF-8 glyph nor a raw byte 0x82 may
    // reach the terminal.
    for (unsigned char ch : out) ASSERT_LT(ch, 0x80) << "only ASCII bytes in the C locale";
    EXPECT_TRUE(contains(out, "e")) << "accent dropped";
}

TEST_F(TerminalFileTest, ColourDepthFollowsTheTerminalType) {
    struct Case {
        const char* term;
        int depth;
        bool mono;
    };
    streams();
    // The depth goes from direct colour down to none. The two monochrome types, xterm-mono and
    // vt100, report depth 0.
    for (const Case& c : {Case{"xterm-direct", 1 << 24, false}, Case{"xterm-256color", 256, false},
                          Case{"xterm-16color", 16, false}, Case{"xterm", 8, false},
                          Case{"xterm-mono", 0, true}, Case{"vt100", 0, true}}) {
        // con is destroyed at the end of each pass, before the next create. That matters because
        // only one console may own the terminal at a time.
        auto con = TerminalConsole::create(in_, out_, c.term, kRows, 80);
        ASSERT_TRUE(con) << c.term;
        EXPECT_EQ(con->colorDepth(), c.depth) << c.term;
        EXPECT_EQ(con->isMonochrome(), c.mono) << c.term;
        // textRows reports the rows given to create, not a row count read from the terminal type.
        EXPECT_EQ(con->textRows(), kRows);
    }
}

// Yellow on blue, bright white on light grey (the setup menu's hot letters) and light grey
// on black as each kind of colour terminal receives them.
TEST_F(TerminalFileTest, ColoursAsEachTerminalTypeWantsThem) {
    struct Case {
        const char* term;
        std::vector<std::string> sequences;
    };
    // The 16-colour type gets bright foregrounds as the 90s codes, the 256-colour type gets
    // palette indices, and the direct type gets colon-separated RGB triples.
    const Case cases[] = {
        {"xterm-16color", {"\x1b[93m", "\x1b[44m", "\x1b[97m", "\x1b[47m", "\x1b[37m"}},
        {"xterm-256color",
         {"\x1b[38;5;227m", "\x1b[48;5;19m", "\x1b[38;5;231m", "\x1b[48;5;248m", "\x1b[38;5;248m",
          "\x1b[48;5;16m"}},
        {"xterm-direct",
         {"\x1b[38:2::255:255:85m", "\x1b[48:2::0:0:170m", "\x1b[38:2::255:255:255m",
          "\x1b[48:2::170:170:170m", "\x1b[48:2::0:0:8m"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        // Each terminal type needs a console of its own. The first shut(), with nothing yet
        // opened, is harmless.
        shut();
        open(c.term);
        // Every cell is light grey on black. Only the first two cells differ, so the three colour
        // pairs named above are the ones that must appear.
        std::vector<Cell> cells(kRows * kScreenCols, Cell{' ', 0x07});
        cells[0] = Cell{'Y', 0x1E};
        cells[1] = Cell{'W', 0x7F};
        present(cells);
        const std::string out = written();
        // The message drops the leading Esc byte, so a failing sequence prints readably.
        for (const std::string& seq : c.sequences) EXPECT_TRUE(contains(out, seq)) << seq.substr(1);
    }
}

TEST_F(TerminalFileTest, CursorVisibilityAndPlace) {
    open("xterm-256color");
    present(menuScreen(0), false);
    // A hidden cursor is switched off in the first frame.
    EXPECT_TRUE(contains(written(), "\x1b[?25l"));
    present(menuScreen(0), true, 10, 40);
    const std::string shown = written();
    EXPECT_TRUE(contains(shown, "\x1b[?25h"));
    // The cursor at row 10, column 40 counted from 0 is sent 1-based, as row 11, column 41.
    EXPECT_TRUE(contains(shown, "\x1b[11;41H"));
    present(menuScreen(0), true, 10, 40);
    // The same cursor state as in the last frame sends no cursor switch at all.
    EXPECT_FALSE(contains(written(), "\x1b[?25")) << "no repeated cursor switching";
}

TEST_F(TerminalFileTest, UnknownTerminalTypeGivesNoConsole) {
    streams();
    // An unknown terminal type fails at creation, and the caller gets an empty pointer rather than
    // a console that fails later.
    EXPECT_FALSE(TerminalConsole::create(in_, out_, "no-such-terminal-type", kRows, 80));
    // The failed attempt left no owner behind: a real one can start.
    EXPECT_TRUE(TerminalConsole::create(in_, out_, "xterm", kRows, 80));
}

TEST_F(TerminalFileTest, TerminalWithoutCursorAddressingGivesNoConsole) {
    streams();
    // An empty TERM is refused like one without cursor addressing.
    for (const char* term : {"dumb", "", "no-such-terminal-type"})
        EXPECT_FALSE(TerminalConsole::create(in_, out_, term, kRows, 80)) << term;
}

// open() names the program its caller starts in every refusal on standard error; without
// a name it uses the name the program was started as.
TEST(TerminalOpen, RefusalsNameTheProgram) {
    // A pseudo-terminal's slave side is a real terminal, so the file-or-terminal checks can be
    // driven both ways, with no controlling terminal taken (O_NOCTTY).
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int slave = ::open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    FILE* tty = fdopen(slave, "r+");
    FILE* file = std::tmpfile();
    ASSERT_TRUE(tty && file);
    struct Case {
        FILE* in;
        FILE* out;
        const char* term;
        const char* program;
        const char* message;
    };
    // The first two cases fail the is-a-terminal check for input and then for output. The next two
    // have terminals on both sides but a TERM that cannot be used. The last one leaves programName
    // null, so the running test binary's own name is used.
    const Case cases[] = {
        {file, tty, "xterm", "valinst",
         "valinst: standard input is not a terminal; run valinst in a terminal\n"},
        {tty, file, "xterm", "valmor",
         "valmor: standard output is not a terminal; run valmor in a terminal\n"},
        {tty, tty, "no-such-terminal-type", "valinst",
         "valinst: cannot use the terminal (TERM=no-such-terminal-type)\n"},
        {tty, tty, "dumb", "valmor", "valmor: cannot use the terminal (TERM=dumb)\n"},
        {file, tty, "xterm", nullptr,
         "unit_platform: standard input is not a terminal; run unit_platform in a terminal\n"},
    };
    for (const Case& c : cases) {
        TerminalConsole::Options options;
        options.in = c.in;
        options.out = c.out;
        options.term = c.term;
        options.programName = c.program;
        // The refusal text goes to standard error, so it is captured and compared byte for byte,
        // newline included.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(TerminalConsole::open(options));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
    std::fclose(file);
    std::fclose(tty);
    close(master);
}

TEST(TooSmallNotice, SaysWhatIsNeededWhatIsThereAndHowToQuitInAnySize) {
    struct Case {
        int rows, cols;
        const char* wholeText;  // the lines joined by spaces; null: only that it fits
    };
    // The notice is laid out from full sentences down to a terse form as the window shrinks. A 4 x
    // 10 window gets "Need 80x25 Now 10x4 Ctrl-C quits"; from 3 x 10 down, only the size limits
    // are checked.
    const Case cases[] = {
        {24, 80,
         "Please enlarge the window to at least 80 x 25 (columns x rows). This window is 80 x "
         "24. Ctrl-C quits."},
        {25, 40,
         "Please enlarge the window to at least 80 x 25 (columns x rows). This window is 40 x "
         "25. Ctrl-C quits."},
        {3, 30, "Enlarge to 80 x 25 (now 30 x 3). Ctrl-C quits."},
        {5, 10, "Enlarge to 80 x 25 (now 10 x 5). Ctrl-C quits."},
        {4, 10, "Need 80x25 Now 10x4 Ctrl-C quits"},
        {3, 10, nullptr},
        {2, 10, nullptr},
        {1, 1, nullptr},
        {0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cols << " x " << c.rows);
        // The call asks for a 25-row by 80-column screen in a window of c.rows by c.cols.
        const std::vector<std::string> lines = tooSmallNoticeLines(c.rows, c.cols, 25, 80);
        ASSERT_FALSE(lines.empty());
        // At least one line is required even in a 0 x 0 window, so the limits use max(..., 1). For
        // 0 x 0 that is one line of at most one character.
        EXPECT_LE(static_cast<int>(lines.size()), std::max(c.rows, 1));
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(static_cast<int>(line.size()), std::max(c.cols, 1)) << line;
            // The lines are joined with single spaces, so the expected whole text does not depend
            // on where the lines break.
            joined += (joined.empty() ? "" : " ") + line;
        }
        if (c.wholeText) {
            EXPECT_EQ(joined, c.wholeText);
        }
    }
}

TEST_F(TerminalFileTest, OnlyOneConsoleOwnsTheTerminal) {
    open("xterm-256color");
    // A second console on the same streams is refused while the first one lives; that is why the
    // terminal-type tests release each console before making the next.
    EXPECT_FALSE(TerminalConsole::create(in_, out_, "xterm", kRows, 80));
}

TEST_F(TerminalFileTest, SmallWindowShowsNoticeAndResizeRepaintsEverything) {
    open("xterm-256color");
    present(menuScreen(0));
    // This call only moves seen_ past the first full paint.
    written();

    // At 20 x 70 the window is smaller than 25 x 80, so present() shows the notice in place of the
    // menu.
    console_->simulateResize(20, 70);
    present(menuScreen(1));
    const std::string notice = written();
    EXPECT_TRUE(contains(notice, std::string(kTooSmallNotice) + " 80 x 25"));
    EXPECT_TRUE(contains(notice, "70 x 20."));
    EXPECT_TRUE(contains(notice, "Ctrl-C quits."));
    EXPECT_FALSE(contains(notice, "ENTRY"));
    // textRows follows the window's height even while the notice is shown.
    EXPECT_EQ(console_->textRows(), 20);

    // Back at full size, the old frame is no longer trusted. The same menu is written out again
    // whole, even though menuScreen(1) was the screen before the shrink.
    console_->simulateResize(25, 80);
    present(menuScreen(1));
    const std::string repaint = written();
    EXPECT_GT(repaint.size(), 2000u) << "everything written again";
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(contains(repaint, " ENTRY" + std::to_string(i) + " ")) << i;
    EXPECT_TRUE(contains(repaint, "VALMOR 3.12"));

    // A resize to another large size repaints everything too.
    console_->simulateResize(30, 100);
    present(menuScreen(1));
    EXPECT_GT(written().size(), 2000u);
}

TEST(ScreenOffset, CentredInALargerTerminal) {
    struct Case {
        int termRows, termCols, rows, cols;
        ScreenOffset want;
    };
    // The offset is half the spare rows and columns, rounded down. For 40 x 120 that is (40-25)/2
    // = 7 and (120-80)/2 = 20. For 27 x 83 it is (1, 1); for 26 x 81 it is (0, 0). A terminal
    // smaller than the screen also gives (0, 0).
    const Case cases[] = {
        {25, 80, 25, 80, {0, 0}},   {40, 120, 25, 80, {7, 20}}, {30, 100, 25, 80, {2, 10}},
        {26, 81, 25, 80, {0, 0}},   {27, 83, 25, 80, {1, 1}},   {20, 70, 25, 80, {0, 0}},
        {50, 132, 50, 80, {0, 26}},  // the installer's screen as tall as the terminal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.termCols << " x " << c.termRows);
        EXPECT_EQ(centredOffset(c.termRows, c.termCols, c.rows, c.cols), c.want);
    }
}

TEST_F(TerminalFileTest, ACentredScreenIsPaintedAtItsPlaceAndMovesWithAResize) {
    open("xterm-256color");
    present(menuScreen(0));
    written();
    console_->simulateResize(40, 120);
    // The cursor at screen row 3, column 5, plus the offset (7, 20), lands on terminal row 10,
    // column 25. Sent 1-based, that is 11;26.
    present(menuScreen(0), true, 3, 5);
    const std::string centred = written();
    // The first row goes to terminal row 7, column 20 from 0, which is 8;21 in the 1-based form
    // the terminal takes.
    EXPECT_TRUE(contains(centred, "\x1b[8;21H")) << "the first row from row 7, column 20";
    EXPECT_TRUE(contains(centred, "\x1b[11;26H")) << "the cursor on its cell of the screen";
    console_->simulateResize(30, 100);
    present(menuScreen(0));
    // At 30 x 100 the offset is (2, 10), so the first row starts at 3;11.
    EXPECT_TRUE(contains(written(), "\x1b[3;11H")) << "moved at once to row 2, column 10";
}

TEST_F(TerminalFileTest, MouseReportsArriveInTheScreensCells) {
    open("xterm-256color");
    // At 40 x 120 the screen sits at offset (7, 20), and every mouse report is moved back by that
    // much.
    console_->simulateResize(40, 120);
    present(menuScreen(0));
    // A press and release on the screen's first cell, the wheel over its middle, a press
    // beside the screen, then a key.
    type("\x1b[<0;21;8M\x1b[<0;21;8m\x1b[<65;61;20M\x1b[<0;5;3Mx");
    using M = MouseReport;
    // The report at column 21, row 8 (1-based) is terminal cell (7, 20), so screen cell (0, 0).
    // The release that follows produces no event.
    EXPECT_EQ(console_->readKey(), (KeyEvent{0, false, {M::Click, 0, 0}}));
    // The wheel at column 61, row 20 (1-based) is terminal cell (19, 60), so screen cell (12, 40).
    EXPECT_EQ(console_->readKey(), (KeyEvent{0, false, {M::WheelDown, 12, 40}}));
    // A press left of and above the screen gives negative cells: row 2 - 7 = -5 and column 4 - 20
    // = -16. It is still delivered, so callers must check the range.
    EXPECT_EQ(console_->readKey(), (KeyEvent{0, false, {M::Click, -5, -16}}));
    EXPECT_EQ(console_->readKey(), (KeyEvent{'x', false}));
    // A mouse record alone is no key waiting; it is read all the same.
    type("\x1b[<64;21;8M");
    // The sleep gives the bytes time to reach the pipe before keyWaiting looks at it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(console_->keyWaiting());
    EXPECT_EQ(console_->readKey(), (KeyEvent{0, false, {M::WheelUp, 0, 0}}));
}

TEST_F(TerminalFileTest, TheMouseIsAskedForAndGivenBackOrNeverAskedFor) {
    // The reports are switched on in the 1006 (SGR) form and are given back in reverse order.
    const std::string on = "\x1b[?1000h\x1b[?1006h", off = "\x1b[?1006l\x1b[?1000l";
    open("xterm-256color");
    present(menuScreen(0));
    EXPECT_TRUE(contains(written(), on));
    console_->finish();
    EXPECT_TRUE(contains(written(), off));
    shut();

    // The mouse can be turned off either through Options or through kMouseVariable set to "0";
    // both must keep every mouse sequence out of the output.
    for (const char* how : {"option", "environment"}) {
        SCOPED_TRACE(how);
        streams();
        TerminalConsole::Options o;
        o.in = in_;
        o.out = out_;
        o.term = "xterm-256color";
        o.rows = kRows;
        o.cols = kScreenCols;
        if (std::string(how) == "option")
            o.mouse = TerminalConsole::Options::Mouse::Off;
        else
            setenv(kMouseVariable, "0", 1);
        console_ = TerminalConsole::create(o);
        // The variable is removed right after create, so it must be read during creation.
        unsetenv(kMouseVariable);
        ASSERT_TRUE(console_);
        present(menuScreen(0));
        console_->finish();
        const std::string all = written();
        EXPECT_FALSE(contains(all, "\x1b[?1000")) << "no mouse mode asked for or given back";
        EXPECT_FALSE(contains(all, "\x1b[?1006"));
        shut();
    }
}

TEST_F(TerminalFileTest, KeysFromTheTerminalBecomePcKeys) {
    open("xterm-256color");
    present(menuScreen(0));
    // xterm's sequences in keypad-transmit mode.
    type("a\r\x7f\x1bOP\x1bOA\x1b[6~\x1b[3~\x1b[Z\x1b[1;5D\xc3\xa9\x1b[24~");
    struct Want {
        int code;
        bool ext;
    };
    // Each becomes a PC key code. Plain characters are not extended, and é becomes 0x82 as in code
    // page 437. Function and cursor keys come as extended scan codes, for example F1 59, Up 72 and
    // F12 134.
    for (Want w : {Want{'a', false}, Want{13, false}, Want{8, false}, Want{59, true},
                   Want{72, true}, Want{81, true}, Want{83, true}, Want{15, true}, Want{115, true},
                   Want{0x82, false}, Want{134, true}}) {
        const KeyEvent k = console_->readKey();
        EXPECT_EQ(k.code, w.code);
        EXPECT_EQ(k.extended, w.ext) << w.code;
    }
    // Each multi-byte sequence must have been taken whole, with no left-over bytes posing as keys.
    EXPECT_FALSE(console_->keyWaiting());
}

TEST_F(TerminalFileTest, LoneEscapeArrivesAfterTheShortDelay) {
    open("xterm-256color");
    type("\x1b");
    const auto start = std::chrono::steady_clock::now();
    const KeyEvent k = console_->readKey();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(k.code, 27);
    EXPECT_FALSE(k.extended);
    // A lone Esc is told apart from the start of a sequence only by a wait, and the console keeps
    // that wait short.
    EXPECT_LT(took, std::chrono::milliseconds(500)) << "not ncurses' default full second";
}

TEST_F(TerminalFileTest, EscDelayFollowsTheUsersSetting) {
    // ESCDELAY is read when the console is created, so it is unset right after open and still
    // takes effect.
    setenv("ESCDELAY", "600", 1);
    open("xterm-256color");
    unsetenv("ESCDELAY");
    type("\x1b");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(console_->readKey().code, 27);
    // The bound is 550 ms rather than 600, which leaves room for timer granularity.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(550));
}

TEST_F(TerminalFileTest, KeysTypedDuringAWaitAreKept) {
    open("xterm-256color");
    type("ab");
    // A tick wait does not drain the keyboard; keys typed before it are still read afterwards.
    console_->waitTicks(1);
    EXPECT_EQ(console_->readKey().code, 'a');
    EXPECT_EQ(console_->readKey().code, 'b');
}

TEST_F(TerminalFileTest, KeyWaitingDoesNotLoseTheKeyAndDiscardDropsTypeAhead) {
    open("xterm-256color");
    EXPECT_FALSE(console_->keyWaiting());
    type("x");
    EXPECT_TRUE(console_->keyWaiting());
    // A second call still finds the same key, which shows that keyWaiting looks ahead without
    // taking the key.
    EXPECT_TRUE(console_->keyWaiting());
    EXPECT_EQ(console_->readKey().code, 'x');
    EXPECT_FALSE(console_->keyWaiting());

    // Discarding drops plain keys and whole escape sequences alike; a key typed afterwards is read
    // normally.
    type("abc\x1bOB");
    EXPECT_TRUE(console_->keyWaiting());
    console_->discardTypeAhead();
    EXPECT_FALSE(console_->keyWaiting());
    type("z");
    EXPECT_EQ(console_->readKey().code, 'z');
}

TEST_F(TerminalFileTest, BellRingsOnceAndTicksAreWaited) {
    open("xterm-256color");
    present(menuScreen(0));
    written();
    console_->bell();
    EXPECT_EQ(written(), "\a");

    const auto start = std::chrono::steady_clock::now();
    // One tick is 1 / 18.2065 s. Four ticks are 219.7 ms, so 219 is the lower bound after rounding
    // down.
    console_->waitTicks(4);  // 4 / 18.2065 s = 220 ms
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    EXPECT_GE(ms, 219);
    EXPECT_LT(ms, 1500);
    // A count of zero or below must return without waiting or failing.
    console_->waitTicks(0);
    console_->waitTicks(-3);
}

using TerminalFileDeathTest = TerminalFileTest;

TEST_F(TerminalFileDeathTest, CtrlCRestoresTheTerminalAndExitsWithCode3) {
    open("xterm-256color");
    present(menuScreen(0), false);
    written();
    // The child reads q and then Ctrl-C. Its output goes to the same file, whose description the
    // child shares, so the parent reads the restore sequences afterwards.
    type("q\x03");
    EXPECT_EXIT(
        {
            console_->readKey();
            console_->readKey();
        },
        testing::ExitedWithCode(3), "");
    const std::string out = written();
    EXPECT_TRUE(contains(out, "\x1b[?25h")) << "cursor shown";
    EXPECT_TRUE(contains(out, "\x1b[?1049l")) << "alternate screen left";
}

TEST_F(TerminalFileDeathTest, CtrlCInKeyWaitingEndsTheProgramToo) {
    open("xterm-256color");
    type("\x03");
    // keyWaiting also reads the keyboard, so it acts on Ctrl-C too, not only readKey.
    EXPECT_EXIT(console_->keyWaiting(), testing::ExitedWithCode(3), "");
}

// Ctrl-C behind other keys is not thrown away with the type-ahead, and it ends a long wait
// (a tone) at once.
TEST_F(TerminalFileDeathTest, CtrlCEndsTheProgramDuringDiscardAndDuringAWait) {
    open("xterm-256color");
    type("123\x03");
    EXPECT_EXIT(console_->discardTypeAhead(), testing::ExitedWithCode(3), "");
    // The child process shares the pipe, so the bytes it read are gone for the parent and the next
    // child alike.
    type("\x03");  // the first child read the keys off the pipe
    EXPECT_EXIT(
        {
            const auto start = std::chrono::steady_clock::now();
            console_->waitTicks(182);  // ten seconds
            // Reaching here at all, or late, fails the test.
            std::_Exit(std::chrono::steady_clock::now() - start < std::chrono::seconds(9) ? 4 : 5);
        },
        testing::ExitedWithCode(3), "");
}

TEST_F(TerminalFileDeathTest, EndOfKeyboardInputEndsLikeCtrlC) {
    open("xterm-256color");
    type("k");
    // With the write end closed, the pipe reports end of input once 'k' has been read.
    closeKeyboard();
    EXPECT_EXIT(
        {
            if (console_->readKey().code != 'k') std::_Exit(1);  // keys before the end count
            console_->readKey();
        },
        testing::ExitedWithCode(3), "");
}

TEST_F(TerminalFileTest, FinishLeavesAClearedScreenAndTheConsoleInert) {
    open("xterm-256color");
    present(menuScreen(0));
    written();
    // After the restore sequences, finish clears the screen with Esc [H Esc [2J, which is seven
    // bytes, so they must be the last seven bytes written.
    console_->finish();
    const std::string out = written();
    EXPECT_TRUE(contains(out, "\x1b[?1049l"));
    EXPECT_TRUE(out.size() >= 7 && out.substr(out.size() - 7) == "\x1b[H\x1b[2J")
        << "the screen is cleared after the terminal is given back";
    // A second finish, a later present and a bell all write nothing. finish leaves the console
    // inert, not destroyed.
    console_->finish();
    present(menuScreen(1));
    console_->bell();
    EXPECT_EQ(written(), "") << "nothing more is written";
}

// ---- On a pseudo-terminal -----------------------------------------------------------------

class TerminalPtyTest : public testing::Test {
  protected:
    // The fixture sets the window size, saves the slave's modes before the console changes them,
    // starts a reader, and only then creates the console.
    void SetUp() override {
        locale_ = std::make_unique<LocaleGuard>("C.UTF-8");
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave_, 0);
        // The size is set before the console is created, because a console made without rows and
        // columns takes the terminal's window size.
        setSize(25, 80);
        ASSERT_EQ(tcgetattr(slave_, &original_), 0);
        // A non-blocking master lets the reader, and drain() once the reader is gone, read until
        // nothing is left without hanging.
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        // The terminal's screen side: reads everything written, so no write ever blocks.
        ASSERT_EQ(pipe(stop_), 0);
        // Until stop_ is written, the thread collects all output under mutex_. Writes to the slave
        // would otherwise fill the pseudo-terminal's buffer and block the console.
        reader_ = std::thread([this] {
            pollfd fds[2] = {{master_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            // The loop ends when the stop pipe becomes readable, when poll fails, or when read
            // returns end of file or an error other than EAGAIN or EINTR.
            while (poll(fds, 2, -1) >= 0 && !fds[1].revents) {
                std::lock_guard<std::mutex> lock(mutex_);
                char buf[4096];
                const ssize_t n = read(master_, buf, sizeof buf);
                if (n > 0) screen_.append(buf, static_cast<size_t>(n));
                if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) break;
            }
        });
        // Duplicated descriptors give each FILE its own descriptor, so fclose on in_ and out_
        // leaves slave_ open for tcgetattr and for TearDown.
        in_ = fdopen(dup(slave_), "r");
        out_ = fdopen(dup(slave_), "w");
        console_ = TerminalConsole::create(in_, out_, "xterm-256color");
        ASSERT_TRUE(console_);
    }
    // Death tests fork: the child must be the only thread. Output is small from then on.
    void stopReader() {
        if (!reader_.joinable()) return;
        // One byte on stop_ wakes the poll. The join returns once the loop has seen it.
        EXPECT_EQ(write(stop_[1], "x", 1), 1);
        reader_.join();
    }
    void TearDown() override {
        // The console is destroyed first, while the reader still drains its restore output.
        console_.reset();
        stopReader();
        if (stop_[0] >= 0) close(stop_[0]);
        if (stop_[1] >= 0) close(stop_[1]);
        if (in_) std::fclose(in_);
        if (out_) std::fclose(out_);
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
        locale_.reset();
    }
    void setSize(int rows, int cols) {
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = static_cast<unsigned short>(cols);
        // The size is set on the master side, as a terminal window would set it.
        ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &ws), 0);
    }
    // What the terminal received since the last call, once the output has settled.
    std::string drain() {
        // Output counts as settled after three 10 ms intervals in a row with nothing pending on
        // the master. Any new output restarts the count.
        for (int quiet = 0; quiet < 3;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // With the reader stopped, as in death tests, drain reads the master itself. The
            // master is non-blocking, so the loop ends when no data is left.
            if (!reader_.joinable()) {
                char buf[4096];
                ssize_t n;
                while ((n = read(master_, buf, sizeof buf)) > 0)
                    screen_.append(buf, static_cast<size_t>(n));
            }
            int pending = 0;
            quiet = ioctl(master_, FIONREAD, &pending) == 0 && pending == 0 ? quiet + 1 : 0;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        std::string s;
        // The collected text is swapped out under the lock, so the next drain() returns only what
        // came after.
        s.swap(screen_);
        return s;
    }
    termios modes() {
        termios t{};
        EXPECT_EQ(tcgetattr(slave_, &t), 0);
        return t;
    }
    // The test checks both the flags and that canonical mode and echo are on again. The saved
    // modes alone could be wrong if the pseudo-terminal started in some other mode.
    void expectOriginalModes() {
        const termios now = modes();
        EXPECT_EQ(now.c_lflag, original_.c_lflag);
        EXPECT_EQ(now.c_iflag, original_.c_iflag);
        EXPECT_TRUE(now.c_lflag & ICANON);
        EXPECT_TRUE(now.c_lflag & ECHO);
    }

    std::unique_ptr<LocaleGuard> locale_;
    int master_ = -1, slave_ = -1;
    int stop_[2] = {-1, -1};
    std::thread reader_;
    std::mutex mutex_;
    std::string screen_;
    termios original_{};
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
    std::unique_ptr<TerminalConsole> console_;
};

TEST_F(TerminalPtyTest, RawModeWhileRunningAndModesBackAfterFinish) {
    // modes() reads the slave's settings, which the console changed when it was created in SetUp.
    const termios raw = modes();
    EXPECT_FALSE(raw.c_lflag & ICANON);
    EXPECT_FALSE(raw.c_lflag & ECHO);
    EXPECT_FALSE(raw.c_lflag & ISIG) << "Ctrl-C arrives as a key";
    EXPECT_EQ(console_->textRows(), 25);
    console_->finish();
    expectOriginalModes();
}

// After a stop the shell has had the terminal (its modes, its output): SIGCONT brings the
// program's modes back and paints the whole screen again.
TEST_F(TerminalPtyTest, ContinueAfterAStopRestoresTheModesAndRepaints) {
    const std::vector<Cell> screen = menuScreen(2);
    console_->present(screen.data(), kRows, 0, 0, false);
    drain();
    // The modes are put back by hand, as a shell would after a stop, so only the SIGCONT handling
    // can make the terminal raw again.
    ASSERT_EQ(tcsetattr(slave_, TCSANOW, &original_), 0);  // the shell's modes
    // SIGCONT stays blocked while the console is not waiting for keys, so it is taken inside
    // readKey. The key from the user thread then ends that wait.
    raise(SIGCONT);
    std::thread user([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_EQ(write(master_, "k", 1), 1);
    });
    const KeyEvent k = console_->readKey();
    user.join();
    EXPECT_EQ(k.code, 'k');
    EXPECT_FALSE(modes().c_lflag & ICANON);
    EXPECT_FALSE(modes().c_lflag & ISIG);
    const std::string out = drain();
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(contains(out, " ENTRY" + std::to_string(i) + " ")) << i;
}

// The handler may only write a volatile sig_atomic_t to talk to the test.
volatile sig_atomic_t g_ownHandlerRan = 0;

// A signal that does not end the program because it has a handler of its own (a
// profiler's SIGPROF, say) stays with that handler: the terminal keeps the program's mode.
TEST_F(TerminalPtyTest, ASignalWithAHandlerOfItsOwnKeepsIt) {
    // The console is released first, so the handler is in place before the new console starts and
    // looks at the existing signal actions.
    console_.reset();
    struct sigaction own {
    }, old{};
    // A lambda without captures converts to a plain function pointer, as sa_handler needs.
    own.sa_handler = [](int) { g_ownHandlerRan = 1; };
    sigemptyset(&own.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &own, &old), 0);
    console_ = TerminalConsole::create(in_, out_, "xterm-256color");
    ASSERT_TRUE(console_);
    raise(SIGUSR1);
    EXPECT_EQ(g_ownHandlerRan, 1);
    EXPECT_FALSE(modes().c_lflag & ICANON) << "still the program's mode";
    console_.reset();
    sigaction(SIGUSR1, &old, nullptr);
}

// A signal ignored before the console starts (nohup's SIGHUP) stays ignored while the
// others get the session's handler; the signal mask is the program's own again, but for
// SIGWINCH and SIGCONT, which wait for the console's key waits.
TEST_F(TerminalPtyTest, AnIgnoredSignalStaysIgnoredAndTheMaskIsTheProgramsOwn) {
    // As in the test above, the ignore action must be set before the console is created.
    console_.reset();
    struct sigaction ignore {
    }, oldHup{}, now{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ASSERT_EQ(sigaction(SIGHUP, &ignore, &oldHup), 0);
    sigset_t before{}, during{};
    ASSERT_EQ(sigprocmask(SIG_SETMASK, nullptr, &before), 0);
    console_ = TerminalConsole::create(in_, out_, "xterm-256color");
    ASSERT_TRUE(console_);
    ASSERT_EQ(sigaction(SIGHUP, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &now), 0);
    EXPECT_NE(now.sa_handler, SIG_DFL) << "the session's handler";
    raise(SIGHUP);
    EXPECT_FALSE(modes().c_lflag & ICANON) << "still the program's mode";
    ASSERT_EQ(sigprocmask(SIG_SETMASK, nullptr, &during), 0);
    // Every signal up to SIGRTMAX is compared, so a leftover block on any other signal fails the
    // test.
    for (int sig = 1; sig <= SIGRTMAX; ++sig) {
        if (sig == SIGWINCH || sig == SIGCONT)
            EXPECT_TRUE(sigismember(&during, sig)) << strsignal(sig);
        else
            EXPECT_EQ(sigismember(&during, sig), sigismember(&before, sig)) << strsignal(sig);
    }
    console_.reset();
    sigaction(SIGHUP, &oldHup, nullptr);
}

TEST_F(TerminalPtyTest, TextRowsIsTheTerminalHeight) {
    // The console is re-created after the size change, because textRows is taken from the terminal
    // at creation.
    console_.reset();
    setSize(43, 100);
    console_ = TerminalConsole::create(in_, out_, "xterm-256color");
    ASSERT_TRUE(console_);
    EXPECT_EQ(console_->textRows(), 43);
}

TEST_F(TerminalPtyTest, ShrunkWindowDropsKeysUntilItIsLargeEnoughAgain) {
    const std::vector<Cell> screen = menuScreen(3);
    console_->present(screen.data(), kRows, 0, 0, false);
    drain();

    setSize(20, 60);
    // raise sends SIGWINCH to this thread. The signal stays pending until the console's key wait
    // takes it.
    raise(SIGWINCH);  // the process has no controlling terminal to send it
    std::thread user([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The window is still too small for the screen when 'a' arrives, so the key is dropped.
        // This makes 'b' the only key that readKey returns.
        ASSERT_EQ(write(master_, "a", 1), 1);  // typed blind: dropped
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        setSize(25, 80);
        // raise in this thread would send the signal to the user thread alone. kill makes it
        // pending for the whole process, where the console's key wait in the main thread can take
        // it.
        kill(getpid(), SIGWINCH);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_EQ(write(master_, "b", 1), 1);
    });
    const KeyEvent k = console_->readKey();
    user.join();
    EXPECT_EQ(k.code, 'b');
    const std::string out = drain();
    const size_t notice = out.find(kTooSmallNotice);
    const size_t repaint = out.find(" ENTRY11 ");
    EXPECT_NE(notice, std::string::npos);
    EXPECT_NE(repaint, std::string::npos);
    // The notice must come before the repainted screen in the output, which shows the order:
    // shrink, notice, grow, full repaint.
    EXPECT_LT(notice, repaint) << "the screen comes back after the notice";
    EXPECT_EQ(console_->textRows(), 25);
}

class TerminalPtyDeathTest : public TerminalPtyTest {
  protected:
    // The first drain() collects the console's setup output. The reader is then stopped, because a
    // forking death test must run in a single thread.
    void SetUp() override {
        TerminalPtyTest::SetUp();
        drain();
        stopReader();
    }
};

TEST_F(TerminalPtyDeathTest, TerminationSignalRestoresTheTerminalFirst) {
    // The child dies by SIGTERM. Because it shares the pseudo-terminal, the modes it put back are
    // seen by the parent's tcgetattr.
    EXPECT_EXIT(raise(SIGTERM), testing::KilledBySignal(SIGTERM), "");
    expectOriginalModes();
    const std::string out = drain();
    // Either form is accepted: the cursor shown directly before leaving the alternate screen, or
    // just the leaving itself.
    EXPECT_TRUE(contains(out, "\x1b[?25h\x1b[?1049l") || contains(out, "\x1b[?1049l"));
}

// Every signal whose default action ends the process restores the terminal first, and the
// process still ends by that signal.
TEST_F(TerminalPtyDeathTest, EveryTerminatingSignalRestoresTheTerminalFirst) {
    // These are the signals whose default action ends the process, in which only the console's
    // handler can restore the terminal. SIGSTKFLT and SIGPWR are Linux signals.
    std::vector<int> signals = {SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1,   SIGUSR2,  SIGALRM,
                                SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ,   SIGSYS,   SIGTRAP,
                                SIGPIPE,   SIGIO,   SIGPWR,  SIGSTKFLT, SIGRTMIN, SIGRTMAX};
    for (int sig : signals) {
        SCOPED_TRACE(strsignal(sig));
        EXPECT_EXIT(raise(sig), testing::KilledBySignal(sig), "");
        expectOriginalModes();
        EXPECT_TRUE(contains(drain(), "\x1b[?1049l")) << "alternate screen left";
    }
}

TEST_F(TerminalPtyDeathTest, CrashRestoresTheTerminal) {
    // An empty pattern accepts any message on standard error. Only the death and the restored
    // modes matter here.
    EXPECT_DEATH(raise(SIGSEGV), "");
    expectOriginalModes();
    EXPECT_TRUE(contains(drain(), "\x1b[?1049l"));
}

TEST_F(TerminalPtyDeathTest, AbortRestoresTheTerminal) {
    EXPECT_DEATH(std::abort(), "");
    expectOriginalModes();
}

TEST_F(TerminalPtyDeathTest, TerminateRestoresTheTerminal) {
    EXPECT_DEATH(std::terminate(), "");
    expectOriginalModes();
}

TEST_F(TerminalPtyDeathTest, ExitWithoutFinishRestoresTheTerminal) {
    // Exit code 7 shows that std::exit still ends the program with the caller's code after the
    // terminal is put back.
    EXPECT_EXIT(std::exit(7), testing::ExitedWithCode(7), "");
    expectOriginalModes();
}

TEST_F(TerminalPtyDeathTest, CtrlCRestoresTheModes) {
    // The key is written on the master side before the child forks. The child's readKey finds
    // Ctrl-C at once.
    ASSERT_EQ(write(master_, "\x03", 1), 1);
    EXPECT_EXIT(console_->readKey(), testing::ExitedWithCode(3), "");
    expectOriginalModes();
}

}  // namespace
}  // namespace platform
