// The console on a real terminal, through ncursesw. The screen layer's cells are
// presented only where they changed since the last present; code page 437 bytes become
// glyphs and attribute bytes become terminal colours only here, at output.
//
// Start-up: the program takes the user's locale first (setlocale(LC_ALL, "") or
// adoptUserLocale(), which has its effect), then creates the console
// (TerminalConsole::open(options), or the constructor, for stdin/stdout and $TERM) and installs
// it with platform::setConsole. Ends:
//   - QUIT: finish(): the terminal gets its modes back and shows a cleared screen.
//   - Ctrl-C in a key read or key check: the terminal is restored and the process
//     exits with code 3 (from inside readKey/keyWaiting/discardTypeAhead).
//   - The keyboard's input ends (terminal gone, input at end of file): the same as
//     Ctrl-C.
//   - Destruction without finish(): the terminal is restored as ncurses leaves it.
//   - Signals, crashes, std::terminate: the emergency restore of TerminalSession.
//   - Ctrl-C while the program waits out a tone or throws type-ahead away: as in a read.
// After SIGCONT (the program was stopped and goes on) the terminal gets the program's
// modes back and the screen is painted again in full.
//
// A terminal larger than the program's screen shows it centred, the cells around it
// cleared in the terminal's own colours; a resize paints it again at once at its new
// place, whatever the program waits for. Mouse reports come as input records in the
// screen's own cells (a click beside the screen lies outside it). Every end above also
// gives the mouse back to the terminal.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"

namespace platform {

// The screen text shown while the terminal is smaller than the program's screen.
inline constexpr const char* kTooSmallNotice = "Please enlarge the window to at least";

// The notice for a terminal of rows x cols when the program needs needRows x needCols:
// what is needed, what the terminal has and that Ctrl-C quits, in as many words as fit.
// Every line fits in cols and there are at most rows lines (for a very small terminal the
// shortest form is cut to the size).
std::vector<std::string> tooSmallNoticeLines(int rows, int cols, int needRows, int needCols);

// Where the program's screen of rows x cols stands on a terminal of termRows x termCols:
// centred, at row (termRows - rows) / 2 and column (termCols - cols) / 2, never above or
// left of the terminal's first cell.
struct ScreenOffset {
    int row = 0;
    int col = 0;
    bool operator==(const ScreenOffset&) const = default;
};
ScreenOffset centredOffset(int termRows, int termCols, int rows, int cols);

// The environment variable that, set to 0, leaves the mouse to the terminal.
inline constexpr const char* kMouseVariable = "VALMOR_MOUSE";

class TerminalConsole final : public Console {
  public:
    struct Options {
        FILE* in = stdin;
        FILE* out = stdout;
        const char* term = nullptr;  // terminal type; null: $TERM
        // A fixed size instead of asking the terminal (for output to a file or pipe,
        // which has no size); 0 = ask the terminal.
        int rows = 0;
        int cols = 0;
        // The program that open() names in its refusals on standard error ("valinst:
        // cannot use the terminal ..."); null: the name the program was started as.
        const char* programName = nullptr;
        // Whether the terminal is asked to report the mouse (xterm's SGR mode: button
        // presses and the wheel; Shift with a click still selects text in the terminal).
        // FromEnvironment: yes, unless VALMOR_MOUSE is 0.
        enum class Mouse { FromEnvironment, Off, On };
        Mouse mouse = Mouse::FromEnvironment;
    };

    // The console on the given streams. Null when the terminal type is unknown, the
    // streams are unusable, or another terminal console is active.
    static std::unique_ptr<TerminalConsole> create(const Options& options);
    static std::unique_ptr<TerminalConsole> create(FILE* in, FILE* out, const char* term,
                                                   int rows = 0, int cols = 0);
    // The console on the given streams (stdin/stdout and $TERM by default) for the program
    // options.programName; on failure it writes a one-line reason naming that program to
    // stderr and returns null. Both streams must be terminals, and the terminal type must be
    // known and able to address the cursor.
    static std::unique_ptr<TerminalConsole> open(const Options& options);

    // The console on stdin/stdout and $TERM. Check ok() before use.
    TerminalConsole();
    explicit TerminalConsole(const Options& options);
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    bool ok() const;

    // QUIT's clean end: shows the cursor, gives the terminal back its modes and leaves it
    // showing a cleared screen with the cursor at the top left. The console is unusable
    // afterwards (every operation does nothing). Idempotent.
    void finish();

    // For tests and the benchmark: the terminal now has this size (as after SIGWINCH on
    // a console with a fixed size). The next present or key read repaints everything.
    void simulateResize(int rows, int cols);
    // The colours in use: 1 << 24 for direct colour, 256, 16, 8, or 0 for none.
    int colorDepth() const;
    // True when glyphs are written as Unicode (UTF-8 locale).
    bool unicodeGlyphs() const;

    // Console
    void present(const Cell* cells, int rows, int cursorRow, int cursorCol,
                 bool cursorVisible) override;
    bool keyWaiting() override;
    KeyEvent readKey() override;
    void discardTypeAhead() override;
    void bell() override;
    void waitTicks(int n) override;
    bool isMonochrome() const override;
    int textRows() const override;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
