#include "platform/terminal_console.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <string>
#include <thread>

#include "platform/attr_map.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/keymap.h"
#include "platform/keys.h"
#include "platform/terminal_session.h"

// term.h (for setupterm) names every capability as a macro; these collide.
#undef bell
#undef lines

namespace platform {

namespace {

constexpr int kProgramRows = 25;
constexpr double kTicksPerSecond = 18.2065;

// xterm's mouse modes: reports of button presses and the wheel (1000) in the SGR form
// (1006), which has no limit on the column and tells a press from a release.
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1000l";
constexpr const char* kSgrMousePrefix = "\x1b[<";
// The longest SGR mouse report that is taken as one ("65;99999;99999M" and more).
constexpr size_t kMaxMouseReport = 24;

bool mouseWanted(TerminalConsole::Options::Mouse mode) {
    using Mouse = TerminalConsole::Options::Mouse;
    if (mode != Mouse::FromEnvironment) return mode == Mouse::On;
    const char* env = std::getenv(kMouseVariable);
    return env == nullptr || std::strcmp(env, "0") != 0;
}

// A terminfo string capability without its padding ("$<5>"), or "" when absent.
std::string capability(const char* name) {
    const char* s = tigetstr(const_cast<char*>(name));
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    std::string out;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

bool querySize(int fd, int& rows, int& cols) {
    winsize ws{};
    if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return false;
    rows = ws.ws_row;
    cols = ws.ws_col;
    return true;
}

// True when terminfo knows the terminal type and the type can move the cursor to any cell
// (a terminal without cursor addressing, such as "dumb", cannot show the program at all).
// Asked before newterm, which keeps a little memory for good when it fails.
bool terminalTypeUsable(const char* term, int fd) {
    if (term == nullptr || *term == '\0') return false;
    TERMINAL* const saved = cur_term;
    int status = 0;
    if (setupterm(term, fd, &status) != OK) {
        set_curterm(saved);
        return false;
    }
    const bool addressing = !capability("cup").empty();
    del_curterm(set_curterm(saved));
    return addressing;
}

// The Esc delay in milliseconds: the user's ESCDELAY when it is a sensible number (the
// curses convention, for a slow remote link), else 25.
int escapeDelay() {
    const char* env = std::getenv("ESCDELAY");
    if (env == nullptr || *env == '\0') return 25;
    char* end = nullptr;
    const long ms = std::strtol(env, &end, 10);
    if (*end != '\0' || ms < 0 || ms > 10000) return 25;
    return static_cast<int>(ms);
}

// Words of text in lines of at most cols characters. False when a word is longer than a
// line (it is cut then).
bool wrapWords(const std::string& text, int cols, std::vector<std::string>& lines) {
    lines.clear();
    bool whole = true;
    std::string line;
    size_t pos = 0;
    const auto width = static_cast<size_t>(std::max(cols, 1));
    while (pos < text.size()) {
        size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(pos, end - pos);
        pos = end + 1;
        if (word.empty()) continue;
        if (word.size() > width) {
            whole = false;
            word.resize(width);
        }
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += line.empty() ? word : " " + word;
    }
    if (!line.empty()) lines.push_back(line);
    return whole;
}

// The colour depth of a terminal with this many colours. 88 colours and other odd sizes
// have no standard palette beyond their first sixteen.
ColorDepth depthOfColours(int colours) {
    if (colours >= 1 << 24) return ColorDepth::Direct;
    if (colours >= 256) return ColorDepth::Palette256;
    if (colours >= 16) return ColorDepth::Sixteen;
    return ColorDepth::Eight;
}

bool isUtf8Locale() {
    const char* cs = nl_langinfo(CODESET);
    return cs && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
}

// True when the locale's character set can write the character.
bool representable(wchar_t wc) {
    char buf[MB_LEN_MAX];
    std::mbstate_t st{};
    return std::wcrtomb(buf, wc, &st) != static_cast<size_t>(-1);
}

}  // namespace

struct TerminalConsole::Impl {
    FILE* in = nullptr;
    FILE* out = nullptr;
    int inFd = -1;
    int outFd = -1;
    SCREEN* screen = nullptr;
    std::unique_ptr<TerminalSession> session;
    bool ended = false;

    bool mouse = false;  // the terminal was asked to report the mouse
    bool fixedSize = false;
    int fixedRows = 0, fixedCols = 0;
    bool resizePending = false;
    int termRows = kProgramRows, termCols = kScreenCols;

    ColorDepth depth = ColorDepth::None;
    bool unicode = false;
    struct Glyph {
        wchar_t wc = L' ';
        bool acs = false;
    };
    std::array<Glyph, 256> glyphs{};
    struct Style {
        attr_t attrs = A_NORMAL;
        short pair = 0;
        bool ready = false;
    };
    std::array<Style, 256> styles{};
    std::array<short, 128> pairOf{};  // by the attribute's colours (bits 0-6)
    int nextPair = 1;

    // What the program wants shown, and what was last written to the terminal.
    std::array<Cell, kMaxScreenRows * kScreenCols> wanted{};
    std::array<Cell, kMaxScreenRows * kScreenCols> sent{};
    int wantedRows = 0;
    bool havePresent = false;
    bool sentValid = false;
    int cursorRow = 0, cursorCol = 0;
    bool cursorVisible = false;
    int cursorState = -1;  // what curs_set last set: -1 unknown, 0 hidden, 1 shown

    std::deque<KeyEvent> pending;  // keys already taken from the terminal by keyWaiting
    std::string clearBytes;
    std::string resumeBytes;  // back onto the program's screen after a stop

    bool init(const Options& o);
    void buildGlyphs();
    const Style& styleFor(uint8_t attr);
    short pairFor(uint8_t colours, int fg, int bg);
    void setCursorState(int state);
    bool handleResize();
    void handleContinue();
    void takeTypeAhead();
    int needRows() const { return havePresent ? wantedRows : kProgramRows; }
    ScreenOffset offset() const {
        return centredOffset(termRows, termCols, needRows(), kScreenCols);
    }
    void startMouse();
    int readMouseReport(KeyEvent* key);
    bool tooSmall() const { return termCols < kScreenCols || termRows < needRows(); }
    void showNotice();
    void paint();
    int fetch(KeyEvent* key);
    void waitForInput();
    void restore(bool clearScreen);
    [[noreturn]] void endProgram(int code);
};

bool TerminalConsole::Impl::init(const Options& o) {
    if (TerminalSession::active() || o.in == nullptr || o.out == nullptr) return false;
    in = o.in;
    out = o.out;
    inFd = fileno(in);
    outFd = fileno(out);
    if (inFd < 0 || outFd < 0) return false;
    std::fflush(out);
    const char* term = o.term ? o.term : std::getenv("TERM");
    if (!terminalTypeUsable(term, outFd)) return false;

    // The session's handlers are in place before ncurses starts.
    session = std::make_unique<TerminalSession>(inFd, outFd);
    screen = newterm(term, out, in);
    if (screen == nullptr) {
        session.reset();
        return false;
    }
    set_term(screen);
    // Until a program has once left curses with endwin() and come back, ncurses sends its
    // output at every cursor movement: a frame went out in a write per row. Nothing is shown
    // yet, so it leaves and comes back at once (the screen cleared, as the first frame would
    // have it), before the modes below are set and before colours start: coming back with
    // colours on would reset the terminal's palette.
    endwin();
    doupdate();
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    scrollok(stdscr, FALSE);
    idlok(stdscr, FALSE);
    set_escdelay(escapeDelay());

    if (has_colors() && start_color() == OK) depth = depthOfColours(COLORS);
    buildGlyphs();

    int rows = LINES, cols = COLS;
    if (o.rows > 0 && o.cols > 0) {
        fixedSize = true;
        fixedRows = rows = o.rows;
        fixedCols = cols = o.cols;
    } else if (!querySize(outFd, rows, cols)) {
        querySize(inFd, rows, cols);
    }
    if (rows != LINES || cols != COLS) resize_term(rows, cols);
    termRows = LINES;
    termCols = COLS;

    mouse = mouseWanted(o.mouse);
    session->setRestoreSequence((mouse ? kMouseOff : "") + capability("sgr0") +
                                capability("cnorm") + capability("rmkx") + capability("rmcup"));
    clearBytes = capability("clear");
    resumeBytes = capability("smcup") + capability("smkx") + (mouse ? kMouseOn : "");
    if (mouse) startMouse();
    return true;
}

// The start of an SGR report becomes a key of its own, whatever the terminal type says it
// is (xterm's entry names it as the mouse key of curses' own decoding, which is not used).
void TerminalConsole::Impl::startMouse() {
    define_key(kSgrMousePrefix, 0);
    define_key(kSgrMousePrefix, static_cast<int>(kSgrMouseKeyCode));
    std::fflush(out);
    writeAll(outFd, kMouseOn, std::strlen(kMouseOn));
}

// The rest of an SGR mouse report after its start: 1 a mouse record (in *key), -1 nothing
// for the program. The terminal sends a report in one piece; a piece that does not come
// within a moment is given up.
int TerminalConsole::Impl::readMouseReport(KeyEvent* key) {
    std::string report;
    while (report.size() < kMaxMouseReport) {
        wint_t wch = 0;
        int r = wget_wch(stdscr, &wch);
        if (r == ERR) {
            pollfd p{inFd, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) return -1;
            r = wget_wch(stdscr, &wch);
            if (r == ERR) return -1;
        }
        if (r == KEY_CODE_YES || wch >= 0x80) return -1;
        if (wch == keys::KC_CTRL_C) endProgram(3);
        report += static_cast<char>(wch);
        if (wch == 'M' || wch == 'm') break;
    }
    const ScreenOffset at = offset();
    const MappedKey m = mapSgrMouse(report, at.row, at.col);
    if (m.action != KeyAction::Key) return -1;
    *key = m.key;
    return 1;
}

void TerminalConsole::Impl::buildGlyphs() {
    unicode = isUtf8Locale();
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<uint8_t>(b);
        const char32_t u = cp437ToUnicode(byte);
        Glyph g;
        g.wc = static_cast<wchar_t>(cp437ToAscii(byte));
        if (u >= 0x20 && u < 0x7F) {
            g.wc = static_cast<wchar_t>(u);
        } else if (unicode) {
            // A glyph the font would draw two cells wide would shift the row: use ASCII.
            if (wcwidth(static_cast<wchar_t>(u)) == 1) g.wc = static_cast<wchar_t>(u);
        } else if (char acs = cp437ToAcsLetter(byte)) {
            g.wc = static_cast<wchar_t>(acs);
            g.acs = true;
        } else if (representable(static_cast<wchar_t>(u)) &&
                   wcwidth(static_cast<wchar_t>(u)) == 1) {
            g.wc = static_cast<wchar_t>(u);
        }
        glyphs[b] = g;
    }
}

// The colour pair of an attribute's colours (bits 0-6), shown as fg on bg.
short TerminalConsole::Impl::pairFor(uint8_t colours, int fg, int bg) {
    const size_t key = colours & 0x7F;
    if (pairOf[key] > 0) return pairOf[key];
    // Pairs are made as the attributes turn up; a terminal that runs out keeps pair 0.
    if (nextPair >= COLOR_PAIRS || nextPair > SHRT_MAX) return 0;
    const auto pair = static_cast<short>(nextPair);
    // The extended call takes palette indices above 255 and direct-colour values.
    if (init_extended_pair(pair, fg, bg) != OK) return 0;
    ++nextPair;
    pairOf[key] = pair;
    return pair;
}

const TerminalConsole::Impl::Style& TerminalConsole::Impl::styleFor(uint8_t attr) {
    Style& s = styles[attr];
    if (!s.ready) {
        const TermStyle t = mapAttribute(attr, depth);
        s.attrs = A_NORMAL;
        if (t.bold) s.attrs |= A_BOLD;
        if (t.blink) s.attrs |= A_BLINK;
        if (t.reverse) s.attrs |= A_REVERSE;
        s.pair = t.fg >= 0 ? pairFor(attr, t.fg, t.bg) : 0;
        s.ready = true;
    }
    return s;
}

void TerminalConsole::Impl::setCursorState(int state) {
    if (cursorState == state) return;
    curs_set(state);
    cursorState = state;
}

bool TerminalConsole::Impl::handleResize() {
    const bool flagged = TerminalSession::takeResizeFlag();
    if (!flagged && !resizePending) return false;
    resizePending = false;
    int rows = termRows, cols = termCols;
    if (fixedSize) {
        rows = fixedRows;
        cols = fixedCols;
    } else if (!querySize(outFd, rows, cols)) {
        querySize(inFd, rows, cols);
    }
    resize_term(rows, cols);
    termRows = LINES;
    termCols = COLS;
    // The terminal may have reflowed or dropped what it showed: repaint everything.
    sentValid = false;
    clearok(curscr, TRUE);
    return true;
}

// After a stop (SIGSTOP, then SIGCONT from the shell's fg) the shell has had the terminal:
// its modes are the shell's and its output stands on the screen. The program's modes and
// screen come back and everything is painted again.
void TerminalConsole::Impl::handleContinue() {
    if (!TerminalSession::takeContinueFlag()) return;
    reset_prog_mode();
    std::fflush(out);
    writeAll(outFd, resumeBytes.data(), resumeBytes.size());
    cursorState = -1;
    resizePending = true;  // the size may have changed while stopped
    sentValid = false;
    clearok(curscr, TRUE);
}

void TerminalConsole::Impl::showNotice() {
    werase(stdscr);
    wattrset(stdscr, A_NORMAL);
    const std::vector<std::string> lines =
        tooSmallNoticeLines(termRows, termCols, needRows(), kScreenCols);
    const int top = std::max(0, (termRows - static_cast<int>(lines.size())) / 2);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int length = static_cast<int>(lines[i].size());
        mvwaddnstr(stdscr, top + static_cast<int>(i), std::max(0, (termCols - length) / 2),
                   lines[i].c_str(), length);
    }
    leaveok(stdscr, TRUE);
    setCursorState(0);
    wnoutrefresh(stdscr);
    doupdate();
    sentValid = false;
}

void TerminalConsole::Impl::paint() {
    // Around a centred screen the terminal's own colours, cleared with every full paint.
    if (!sentValid) werase(stdscr);
    const ScreenOffset at = offset();
    cchar_t run[kScreenCols];
    for (int r = 0; r < wantedRows; ++r) {
        const Cell* want = &wanted[static_cast<size_t>(r) * kScreenCols];
        Cell* have = &sent[static_cast<size_t>(r) * kScreenCols];
        int c = 0;
        while (c < kScreenCols) {
            if (sentValid && want[c] == have[c]) {
                ++c;
                continue;
            }
            const int start = c;
            int n = 0;
            while (c < kScreenCols && !(sentValid && want[c] == have[c])) {
                // Runs of one cell (blanks, frame lines) are common: the cell before is
                // copied rather than built again.
                if (n > 0 && want[c] == want[c - 1]) {
                    run[n] = run[n - 1];
                } else {
                    const Glyph& g = glyphs[want[c].ch];
                    const Style& s = styleFor(want[c].attr);
                    const wchar_t text[2] = {g.wc, L'\0'};
                    setcchar(&run[n], text, s.attrs | (g.acs ? A_ALTCHARSET : A_NORMAL), s.pair,
                             nullptr);
                }
                ++n;
                have[c] = want[c];
                ++c;
            }
            mvwadd_wchnstr(stdscr, at.row + r, at.col + start, run, n);
        }
    }
    sentValid = true;

    if (cursorVisible) {
        wmove(stdscr, std::clamp(at.row + cursorRow, 0, termRows - 1),
              std::clamp(at.col + cursorCol, 0, termCols - 1));
        leaveok(stdscr, FALSE);
    } else {
        leaveok(stdscr, TRUE);
        setCursorState(0);  // hidden before the update, so it never flickers across
    }
    wnoutrefresh(stdscr);
    doupdate();
    if (cursorVisible) setCursorState(1);  // shown once it stands in its place
}

// One key from the terminal without waiting: 1 a key (in *key), 0 nothing there,
// -1 something was taken that gives no key (ask again).
int TerminalConsole::Impl::fetch(KeyEvent* key) {
    nodelay(stdscr, TRUE);
    wint_t wch = 0;
    const int r = wget_wch(stdscr, &wch);
    if (r == ERR) return 0;
    const MappedKey m = mapTerminalKey(r == KEY_CODE_YES, static_cast<uint32_t>(wch));
    switch (m.action) {
        case KeyAction::Key:
            *key = m.key;
            return 1;
        case KeyAction::Interrupt:
            endProgram(3);
        case KeyAction::Resize:
            resizePending = true;
            return -1;
        case KeyAction::Mouse:
            return readMouseReport(key);
        case KeyAction::Ignore:
            return -1;
    }
    return -1;
}

// Blocks until the keyboard has input or SIGWINCH arrives.
void TerminalConsole::Impl::waitForInput() {
    pollfd p{inFd, POLLIN, 0};
    const int r = ppoll(&p, 1, nullptr, session->waitMask());
    if (r <= 0) {
        if (r < 0 && errno != EINTR) endProgram(3);
        return;
    }
    int available = 0;
    if (ioctl(inFd, FIONREAD, &available) == 0 && available > 0) return;
    // Readable with nothing to read: the terminal is gone or the input has ended. No key
    // can ever come, so the program ends as on Ctrl-C.
    endProgram(3);
}

void TerminalConsole::Impl::restore(bool clearScreen) {
    if (ended) return;
    setCursorState(1);
    endwin();
    std::fflush(out);
    if (mouse) writeAll(outFd, kMouseOff, std::strlen(kMouseOff));
    if (clearScreen && !clearBytes.empty()) writeAll(outFd, clearBytes.data(), clearBytes.size());
    session->disarm();
    ended = true;
}

// Everything the keyboard has sent so far joins the pending keys; Ctrl-C among it ends the
// program at once.
void TerminalConsole::Impl::takeTypeAhead() {
    KeyEvent k;
    for (int f; (f = fetch(&k)) != 0;)
        if (f == 1) pending.push_back(k);
}

void TerminalConsole::Impl::endProgram(int code) {
    restore(false);
    std::exit(code);
}

// ---- TerminalConsole ---------------------------------------------------------------------

std::unique_ptr<TerminalConsole> TerminalConsole::create(const Options& options) {
    auto c = std::make_unique<TerminalConsole>(options);
    if (!c->ok()) return nullptr;
    return c;
}

std::unique_ptr<TerminalConsole> TerminalConsole::create(FILE* in, FILE* out, const char* term,
                                                         int rows, int cols) {
    Options o;
    o.in = in;
    o.out = out;
    o.term = term;
    o.rows = rows;
    o.cols = cols;
    return create(o);
}

std::unique_ptr<TerminalConsole> TerminalConsole::open(const Options& options) {
    const char* program = options.programName ? options.programName : program_invocation_short_name;
    // Without a terminal on both sides the program would run unseen or read keys from a
    // file: refuse instead.
    const bool inTty = options.in && isatty(fileno(options.in)) != 0;
    const bool outTty = options.out && isatty(fileno(options.out)) != 0;
    if (!inTty || !outTty) {
        std::fprintf(stderr, "%s: standard %s is not a terminal; run %s in a terminal\n", program,
                     !inTty ? "input" : "output", program);
        return nullptr;
    }
    auto c = create(options);
    if (!c) {
        const char* term = options.term ? options.term : std::getenv("TERM");
        std::fprintf(stderr, "%s: cannot use the terminal (TERM=%s)\n", program,
                     term && *term ? term : "not set");
    }
    return c;
}

TerminalConsole::TerminalConsole() : TerminalConsole(Options{}) {}

TerminalConsole::TerminalConsole(const Options& options) : impl_(std::make_unique<Impl>()) {
    if (!impl_->init(options)) impl_.reset();
}

TerminalConsole::~TerminalConsole() {
    if (!impl_) return;
    impl_->restore(false);
    delscreen(impl_->screen);
    impl_->session.reset();
}

bool TerminalConsole::ok() const {
    return impl_ != nullptr;
}

void TerminalConsole::finish() {
    if (impl_) impl_->restore(true);
}

void TerminalConsole::simulateResize(int rows, int cols) {
    if (!impl_ || impl_->ended) return;
    impl_->fixedSize = true;
    impl_->fixedRows = rows;
    impl_->fixedCols = cols;
    impl_->resizePending = true;
}

int TerminalConsole::colorDepth() const {
    if (!impl_) return 0;
    switch (impl_->depth) {
        case ColorDepth::Direct:
            return 1 << 24;
        case ColorDepth::Palette256:
            return 256;
        case ColorDepth::Sixteen:
            return 16;
        case ColorDepth::Eight:
            return 8;
        case ColorDepth::None:
            return 0;
    }
    return 0;
}

bool TerminalConsole::unicodeGlyphs() const {
    return impl_ && impl_->unicode;
}

void TerminalConsole::present(const Cell* cells, int rows, int cursorRow, int cursorCol,
                              bool cursorVisible) {
    if (!impl_ || impl_->ended || cells == nullptr) return;
    Impl& m = *impl_;
    rows = std::clamp(rows, 1, kMaxScreenRows);
    if (rows != m.wantedRows) m.sentValid = false;
    std::copy(cells, cells + static_cast<size_t>(rows) * kScreenCols, m.wanted.begin());
    m.wantedRows = rows;
    m.havePresent = true;
    m.cursorRow = cursorRow;
    m.cursorCol = cursorCol;
    m.cursorVisible = cursorVisible;
    m.handleContinue();
    m.handleResize();
    if (m.tooSmall()) {
        m.showNotice();
        return;
    }
    m.paint();
}

bool TerminalConsole::keyWaiting() {
    if (!impl_ || impl_->ended) return false;
    Impl& m = *impl_;
    // A mouse record waits for the next read but is no key: a loop that checks for keys
    // (a report that can be stopped with Esc) must not then wait for one.
    auto isKey = [](const KeyEvent& k) { return !k.isMouse(); };
    if (std::any_of(m.pending.begin(), m.pending.end(), isKey)) return true;
    for (;;) {
        KeyEvent k;
        const int f = m.fetch(&k);
        if (f == 1) {
            m.pending.push_back(k);
            if (isKey(k)) return true;
        }
        if (f == 0) return false;
    }
}

KeyEvent TerminalConsole::readKey() {
    if (!impl_ || impl_->ended) return {27, false};
    Impl& m = *impl_;
    for (;;) {
        m.handleContinue();
        m.handleResize();
        if (m.tooSmall()) {
            // Nothing of the program can be seen: keys typed now are dropped (Ctrl-C
            // still ends the program) until the window is large enough again.
            m.showNotice();
            KeyEvent dropped;
            int f;
            while ((f = m.fetch(&dropped)) != 0) {
                if (m.resizePending) break;
            }
            if (f == 0) m.waitForInput();
            continue;
        }
        if (m.havePresent && !m.sentValid) m.paint();
        if (!m.pending.empty()) {
            const KeyEvent k = m.pending.front();
            m.pending.pop_front();
            return k;
        }
        KeyEvent k;
        const int f = m.fetch(&k);
        if (f == 1) return k;
        if (f == 0) m.waitForInput();
    }
}

void TerminalConsole::discardTypeAhead() {
    if (!impl_ || impl_->ended) return;
    Impl& m = *impl_;
    // Every key is read off (not flushed unseen), so that a Ctrl-C among them still ends
    // the program.
    m.takeTypeAhead();
    m.pending.clear();
}

void TerminalConsole::bell() {
    if (impl_ && !impl_->ended) beep();
}

void TerminalConsole::waitTicks(int n) {
    if (n <= 0) return;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(n / kTicksPerSecond));
    if (!impl_ || impl_->ended) {
        while (Clock::now() < deadline) std::this_thread::sleep_until(deadline);
        return;
    }
    // The wait watches the keyboard: keys typed meanwhile are kept for later reads, and
    // Ctrl-C ends the program at once instead of after the wait.
    Impl& m = *impl_;
    for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now);
        const timespec timeout{static_cast<time_t>(left.count() / 1000000000),
                               static_cast<long>(left.count() % 1000000000)};
        pollfd p{m.inFd, POLLIN, 0};
        const int r = ppoll(&p, 1, &timeout, m.session->waitMask());
        if (r <= 0) continue;
        int available = 0;
        if (ioctl(m.inFd, FIONREAD, &available) != 0 || available <= 0) {
            // The input has ended: nothing more to watch during this wait.
            std::this_thread::sleep_until(deadline);
            break;
        }
        m.takeTypeAhead();
    }
}

bool TerminalConsole::isMonochrome() const {
    return !impl_ || impl_->depth == ColorDepth::None;
}

int TerminalConsole::textRows() const {
    return impl_ ? impl_->termRows : kProgramRows;
}

ScreenOffset centredOffset(int termRows, int termCols, int rows, int cols) {
    return {std::max(0, (termRows - rows) / 2), std::max(0, (termCols - cols) / 2)};
}

std::vector<std::string> tooSmallNoticeLines(int rows, int cols, int needRows, int needCols) {
    rows = std::max(rows, 1);
    cols = std::max(cols, 1);
    char text[3][160];
    std::snprintf(text[0], sizeof text[0],
                  "%s %d x %d (columns x rows). This window is %d x %d. Ctrl-C quits.",
                  kTooSmallNotice, needCols, needRows, cols, rows);
    std::snprintf(text[1], sizeof text[1], "Enlarge to %d x %d (now %d x %d). Ctrl-C quits.",
                  needCols, needRows, cols, rows);
    std::snprintf(text[2], sizeof text[2], "Need %dx%d Now %dx%d Ctrl-C quits", needCols, needRows,
                  cols, rows);
    std::vector<std::string> lines;
    for (const char* t : text)
        if (wrapWords(t, cols, lines) && static_cast<int>(lines.size()) <= rows) return lines;
    // Nothing fits whole: the shortest form, cut to the size.
    wrapWords(text[2], cols, lines);
    lines.resize(std::min(lines.size(), static_cast<size_t>(rows)));
    return lines;
}

}  // namespace platform
