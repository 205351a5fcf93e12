/*
 * Keeps one global cell store of kMaxRows by kCols cells, together with the cursor, the display
 * kind, the highlight stack and the pop-up fallback area. A second global state holds the
 * keyboard's push-back slot, a pending scan code and the function-key handlers. Every write goes
 * through Store or an InScreen check, so cells outside the store are dropped. Text, frame,
 * rectangle and print calls all end in those cell writes, and Present hands the first lastRow + 1
 * rows and the cursor to the platform console; WaitKeyRaw calls Present before each console read.
 * ReadKey builds on WaitKeyRaw's two-call form for extended keys, runs function-key handlers and
 * filters what it returns by KeyFilter bits.
 */
#include "tui/screen.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "tui/hit_map.h"
#include "tui/value_text.h"

namespace tui {

namespace {

constexpr int kMaxRows = platform::kMaxScreenRows;
constexpr size_t kFallbackBytes = 4096;

// Frame characters in the order top-left, top-right, bottom-left, bottom-right, vertical,
// horizontal.
constexpr uint8_t kFrameChars[3][6] = {
    {0xC9, 0xBB, 0xC8, 0xBC, 0xBA, 0xCD},
    {0xDA, 0xBF, 0xC0, 0xD9, 0xB3, 0xC4},
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
};

// One saved highlight: start and end as linear cell numbers in the header's rectangle form, and
// the cells the highlight recoloured, as they were before the push.
struct HighlightSave {
    int start = 0;
    int end = 0;
    Cell cells[kCols];
};

struct ScreenState {
    Cell cells[kMaxRows * kCols];
    // Index of the last row in use, inclusive: ClearScreen clears rows 0 to lastRow, Present shows
    // lastRow + 1 rows, and Print scrolls or wraps past it.
    int lastRow = 24;
    int cursorRow = 0;
    int cursorCol = 0;
    int cursorStart = 6;
    int cursorEnd = 7;
    bool detected = false;
    bool monochrome = false;
    bool serviceOutput = false;
    int highlightWidth = 0;
    uint8_t highlightAttr = 0;
    // Number of pushed highlight levels, 0 to 2; levels[highlightLevel - 1] is the top one.
    int highlightLevel = 0;
    HighlightSave levels[2];
    // Save area that AllocPopupBuffer hands out when a heap allocation fails; fallbackInUse keeps
    // it taken until FreePopupBuffer gets this exact pointer back.
    uint8_t fallback[kFallbackBytes];
    bool fallbackInUse = false;
    bool allocationFails = false;
};

struct KeyboardState {
    // A pushed-back key, read by the next WaitKeyRaw before the console; an extended one is
    // delivered as 0 and then as its code through pendingScan.
    bool havePushBack = false;
    int pushBackKey = 0;
    bool pushBackExtended = false;
    int pendingScan = -1;  // scan code of an extended key whose 0 byte was delivered
    FunctionKeyHandler handlers[kFunctionKeyCount];
    // Bit n is set while the handler of function key n runs, so pressing that key inside its own
    // handler does not run the handler again.
    unsigned activeMask = 0;
};

ScreenState g_screen;
KeyboardState g_keys;

// Value-initialising leaves every handler null, so each is set to DefaultFunctionKeyHandler, which
// ReadKey calls without a null check.
void ResetKeyboard() {
    g_keys = KeyboardState{};
    for (auto& h : g_keys.handlers) h = DefaultFunctionKeyHandler;
}

// Its constructor fills the handlers at static initialisation, so ReadKey works before any
// ResetScreenState call.
struct KeyboardInit {
    KeyboardInit() { ResetKeyboard(); }
} g_keyboardInit;

bool InScreen(int row, int col) {
    return row >= 0 && row < kMaxRows && col >= 0 && col < kCols;
}

// No bounds check: callers test InScreen first or pass coordinates already inside the store.
Cell& At(int row, int col) {
    return g_screen.cells[row * kCols + col];
}

void Store(int row, int col, uint8_t attr, uint8_t ch) {
    if (!InScreen(row, col)) return;  // a write outside the screen is dropped
    At(row, col) = Cell{ch, attr};
}

}  // namespace

void ResetScreenState() {
    // The fallback area and the cells are large; reset field by field rather than through
    // a temporary on the stack.
    for (auto& c : g_screen.cells) c = Cell{};
    // Value texts and the hit map remember cells of the screen being cleared, so they are
    // forgotten with it.
    ResetValueTexts();
    ResetHitMap();
    g_screen.lastRow = 24;
    g_screen.cursorRow = 0;
    g_screen.cursorCol = 0;
    g_screen.cursorStart = 6;
    g_screen.cursorEnd = 7;
    g_screen.detected = false;
    g_screen.monochrome = false;
    g_screen.serviceOutput = false;
    g_screen.highlightWidth = 0;
    g_screen.highlightAttr = 0;
    g_screen.highlightLevel = 0;
    g_screen.fallbackInUse = false;
    g_screen.allocationFails = false;
    ResetKeyboard();
}

// ---- Display ------------------------------------------------------------------------

void DetectDisplay() {
    // Detection runs once; without a console the display counts as colour.
    if (g_screen.detected) return;
    g_screen.detected = true;
    g_screen.monochrome = platform::hasConsole() && platform::console().isMonochrome();
}

bool IsMonochrome() {
    DetectDisplay();
    return g_screen.monochrome;
}

void SetServiceOutput(bool on) {
    g_screen.serviceOutput = on;
}
bool ServiceOutput() {
    return g_screen.serviceOutput;
}

void SetLastRow(int row) {
    if (row < 0) row = 0;
    // Clamped into 0 to kMaxRows - 1, so lastRow always indexes a real row of the store.
    if (row >= kMaxRows) row = kMaxRows - 1;
    g_screen.lastRow = row;
}
int LastRow() {
    return g_screen.lastRow;
}

void ClearScreen(uint8_t attr) {
    DetectDisplay();
    for (int r = 0; r <= g_screen.lastRow; ++r)
        for (int c = 0; c < kCols; ++c) At(r, c) = Cell{' ', attr};
    SetCursor(0, 0);
}

void SetCursor(int row, int col) {
    g_screen.cursorRow = row;
    g_screen.cursorCol = col;
}
int CursorRow() {
    return g_screen.cursorRow;
}
int CursorCol() {
    return g_screen.cursorCol;
}

void ShowCursor() {
    // The scan-line pair depends on the display kind, which IsMonochrome detects on first use.
    if (IsMonochrome()) {
        g_screen.cursorStart = 12;
        g_screen.cursorEnd = 13;
    } else {
        g_screen.cursorStart = 6;
        g_screen.cursorEnd = 7;
    }
}

void HideCursor() {
    // IsCursorVisible tests only cursorEnd == 1; the start line keeps its value with that bit
    // added.
    g_screen.cursorStart |= 0x20;
    g_screen.cursorEnd = 1;
}

bool IsCursorVisible() {
    return g_screen.cursorEnd != 1;
}
int CursorStartLine() {
    return g_screen.cursorStart;
}
int CursorEndLine() {
    return g_screen.cursorEnd;
}

void PutCell(int row, int col, uint8_t attr, uint8_t ch) {
    Store(row, col, attr, ch);
}

void PutChar(int row, int col, uint8_t ch) {
    if (!InScreen(row, col)) return;
    // Changes the character only; the cell keeps its attribute.
    At(row, col).ch = ch;
}

int GetCell(int row, int col) {
    if (!InScreen(row, col)) return 0;
    const Cell& c = At(row, col);
    // Attribute high, character low: attr 0x07 with 'A' (65) gives 7 * 256 + 65 = 1857; an
    // off-screen cell reads as 0.
    return c.attr * 256 + c.ch;
}

void PutText(int row, int col, uint8_t attr, const char* text) {
    // Stops at the NUL or at the right edge, so long text is cut at column kCols - 1 instead of
    // wrapping.
    for (int i = 0; text[i] && col + i < kCols; ++i)
        Store(row, col + i, attr, static_cast<uint8_t>(text[i]));
    // With service output on, the cursor is left at the start of the text; otherwise it does not
    // move.
    if (g_screen.serviceOutput) SetCursor(row, col);
}

void PutTextEndingAt(int row, int end, uint8_t attr, std::string_view text) {
    if (end >= kCols) return;
    // Example: end 9 with five characters gives start 5, columns 5 to 9; twelve characters give
    // start -2, so the first two are skipped and the rest fill columns 0 to 9.
    int start = end - static_cast<int>(text.size()) + 1;
    size_t skip = 0;
    if (start < 0) {
        skip = static_cast<size_t>(-start);
        start = 0;
    }
    if (skip >= text.size()) return;
    for (size_t i = skip; i < text.size() && text[i]; ++i)
        Store(row, start + static_cast<int>(i - skip), attr, static_cast<uint8_t>(text[i]));
    if (g_screen.serviceOutput) SetCursor(row, start);
}

void PutTextKeepAttr(int row, int col, const char* text) {
    for (int i = 0; text[i] && col + i < kCols; ++i)
        PutChar(row, col + i, static_cast<uint8_t>(text[i]));
    if (g_screen.serviceOutput) SetCursor(row, col);
}

// buffer must hold n + 1 bytes for the closing NUL; cells off the screen read as spaces.
void ReadText(int row, int col, int n, char* buffer) {
    int i = 0;
    for (; i < n; ++i)
        buffer[i] = InScreen(row, col + i) ? static_cast<char>(At(row, col + i).ch) : ' ';
    buffer[i] = '\0';
    if (g_screen.serviceOutput) SetCursor(row, col);
}

void PutRun(int row, int col, uint8_t ch, uint8_t attr, int n) {
    // Clamped so the run and its NUL fit the kCols + 1 byte array.
    if (n > kCols) n = kCols;
    char run[kCols + 1];
    int i = 0;
    for (; i < n; ++i) run[i] = static_cast<char>(ch);
    run[i] = '\0';
    // A run of NUL characters cannot go through a string; write it cell by cell.
    if (ch == 0) {
        for (int k = 0; k < n; ++k) Store(row, col + k, attr, 0);
        return;
    }
    PutText(row, col, attr, run);
}

void PutCharsAtCursor(uint8_t ch, uint8_t attr, int n) {
    int row = g_screen.cursorRow, col = g_screen.cursorCol;
    // Writes n copies from the cursor without moving it; cells past the row's end are dropped by
    // Store.
    for (int i = 0; i < n; ++i) Store(row, col + i, attr, ch);
}

uint8_t GetCharAtCursor() {
    return static_cast<uint8_t>(GetCell(CursorRow(), CursorCol()) & 0xFF);
}
uint8_t GetAttrAtCursor() {
    return static_cast<uint8_t>(GetCell(CursorRow(), CursorCol()) >> 8);
}

void Recolor(int n, uint8_t attr, int row, int col) {
    for (int i = 0; i < n && col + i < kCols; ++i)
        if (InScreen(row, col + i)) At(row, col + i).attr = attr;
    if (g_screen.serviceOutput) SetCursor(row, col);
}

void RecolorAtCursor(int n, uint8_t attr) {
    int row = g_screen.cursorRow, col = g_screen.cursorCol;
    Recolor(n, attr, row, col);
    SetCursor(row, col);
}

// lastRowOffset counts the rows below top to include, so 0 recolours one row.
void RecolorRect(int top, int left, int lastRowOffset, int n, uint8_t attr) {
    for (int r = top; r <= top + lastRowOffset; ++r) Recolor(n, attr, r, left);
}

// dh and dw are offsets to the last row and column, so the filled area is dh + 1 by dw + 1 cells.
void FillRect(int top, int left, int dh, int dw, uint8_t attr) {
    for (int r = top; r <= top + dh; ++r)
        for (int c = left; c <= left + dw; ++c) Store(r, c, attr, ' ');
}

void DrawFrame(int top, int left, int dh, int dw, uint8_t attr, int style) {
    // Any style outside the three rows of kFrameChars is drawn as single.
    if (style < 0 || style > 2) style = FRAME_SINGLE;
    const uint8_t* f = kFrameChars[style];
    auto line = [&](int row, uint8_t l, uint8_t r) {
        Store(row, left, attr, l);
        for (int c = left + 1; c < left + dw; ++c) Store(row, c, attr, f[5]);
        Store(row, left + dw, attr, r);
    };
    // Example: top 2, left 10, dh 4, dw 20 puts the corners at (2,10), (2,30), (6,10) and (6,30),
    // with vertical sides on rows 3 to 5.
    line(top, f[0], f[1]);
    line(top + dh, f[2], f[3]);
    for (int r = top + 1; r <= top + dh - 1; ++r) {
        PutCell(r, left, attr, f[4]);
        PutCell(r, left + dw, attr, f[4]);
    }
}

void DrawBox(int top, int left, int dh, int dw, uint8_t attr, int style) {
    FillRect(top, left, dh, dw, attr);
    DrawFrame(top, left, dh, dw, attr, style);
}

void ScrollUp(int top, int left, int bottom, int right, uint8_t attr) {
    // Goes from the top down, so each row r + 1 is read before its own turn overwrites it; the
    // bottom row is then blanked in attr.
    for (int r = top; r < bottom; ++r)
        for (int c = left; c <= right; ++c)
            if (InScreen(r, c) && InScreen(r + 1, c)) At(r, c) = At(r + 1, c);
    for (int c = left; c <= right; ++c) Store(bottom, c, attr, ' ');
}

int RectRows(int start, int end) {
    // Example: start 2 * 80 + 5 = 165 and end 5 * 80 + 10 = 410 give 5 - 2 = 3 rows; the result is
    // at least 1.
    int rows = end / kCols - start / kCols;
    return rows < 1 ? 1 : rows;
}

int RectCols(int start, int end) {
    // For the same rectangle, 410 % 80 = 10 and 165 % 80 = 5 give 5 columns; a remainder of 0 is
    // read as a right edge at kCols.
    int right = end % kCols;
    if (right == 0) right = kCols;
    int cols = right - start % kCols;
    return cols < 0 ? 0 : cols;
}

size_t RectBytes(int start, int end) {
    // Two bytes per cell, so the 3 by 5 example needs 30 bytes.
    return static_cast<size_t>(RectRows(start, end)) * RectCols(start, end) * 2;
}

void SaveRect(uint8_t* buffer, int start, int end) {
    int top = start / kCols, left = start % kCols;
    int rows = RectRows(start, end), cols = RectCols(start, end);
    // Writes character then attribute, row by row; RestoreRect reads them back in the same order,
    // so both calls need the same start and end.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            Cell cell = InScreen(top + r, left + c) ? At(top + r, left + c) : Cell{};
            *buffer++ = cell.ch;
            *buffer++ = cell.attr;
        }
}

void RestoreRect(const uint8_t* buffer, int start, int end) {
    int top = start / kCols, left = start % kCols;
    int rows = RectRows(start, end), cols = RectCols(start, end);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            uint8_t ch = *buffer++;
            uint8_t attr = *buffer++;
            Store(top + r, left + c, attr, ch);
        }
}

uint8_t* AllocPopupBuffer(size_t bytes) {
    // A zero-byte request still asks for one byte, so a successful allocation is not null; the
    // test hook skips the heap entirely.
    uint8_t* p = g_screen.allocationFails ? nullptr : new (std::nothrow) uint8_t[bytes ? bytes : 1];
    if (p) return p;
    // Every pop-up of the program fits the fallback area; one uses it at a time.
    if (bytes <= kFallbackBytes && !g_screen.fallbackInUse) {
        g_screen.fallbackInUse = true;
        return g_screen.fallback;
    }
    return nullptr;
}

void FreePopupBuffer(uint8_t* buffer) {
    if (!buffer) return;
    // The fallback area is only marked free; every other pointer must come from the new[] in
    // AllocPopupBuffer.
    if (buffer == g_screen.fallback) {
        g_screen.fallbackInUse = false;
        return;
    }
    delete[] buffer;
}

void SetPopupAllocationFails(bool fail) {
    g_screen.allocationFails = fail;
}

void VPrintAt(const char* format, uint8_t attr, va_list args) {
    char buffer[256];
    // Output longer than 255 characters is cut by vsnprintf.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    int row = g_screen.cursorRow, col = g_screen.cursorCol;
    for (const char* p = buffer; *p; ++p) {
        // Newline and vertical tab both go to column 0 of the next row; nothing wraps at the right
        // edge, where Store drops characters, and the cursor does not move.
        if (*p == '\n' || *p == '\v') {
            ++row;
            col = 0;
            continue;
        }
        Store(row, col, attr, static_cast<uint8_t>(*p));
        ++col;
    }
}

void PrintAt(const char* format, int attr, ...) {
    va_list args;
    va_start(args, attr);
    // attr is taken as int, a type va_start accepts as the last named parameter, and only its low
    // byte is kept.
    VPrintAt(format, static_cast<uint8_t>(attr), args);
    va_end(args);
}

void Print(const char* format, ...) {
    char buffer[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    const int last = g_screen.lastRow;
    int row = g_screen.cursorRow, col = g_screen.cursorCol;
    auto put = [&](uint8_t ch) {
        PutChar(row, col, ch);
        // Wraps to column 0 of the next row at the right edge.
        if (++col >= kCols) {
            col = 0;
            ++row;
        }
        // Past lastRow: with service output the area scrolls up one row in the attribute of the
        // last cell and writing stays on the last row; otherwise writing starts again at row 0.
        if (row > last) {
            if (g_screen.serviceOutput) {
                // The display service's teletype scrolls at the bottom instead of wrapping.
                ScrollUp(0, 0, last, kCols - 1, At(last, kCols - 1).attr);
                row = last;
            } else {
                row = 0;
            }
        }
    };
    for (const char* p = buffer; *p; ++p) {
        if (*p == '\n') {
            col = 0;
            if (++row > last) {
                if (g_screen.serviceOutput) {
                    // A newline scrolls in the attribute of the last row's first cell.
                    ScrollUp(0, 0, last, kCols - 1, At(last, 0).attr);
                    row = last;
                } else {
                    row = 0;
                }
            }
        } else if (*p == '\t') {
            // A tab always writes seven spaces; there are no tab stops.
            for (int i = 0; i < 7; ++i) put(' ');
        } else {
            put(static_cast<uint8_t>(*p));
        }
    }
    // Unlike VPrintAt, the cursor is left after the last character written.
    SetCursor(row, col);
}

void WriteLines(const char* const* lines, uint8_t attr) {
    int row = g_screen.cursorRow, col = g_screen.cursorCol;
    // Each line starts at the same column one row lower; the closing '*' entry is not written, and
    // the cursor ends on the row after the last line.
    for (; (*lines)[0] != '*'; ++lines, ++row) PutText(row, col, attr, *lines);
    SetCursor(row, col);
}

void SetHighlight(int width, uint8_t attr) {
    // Clamped to 0 to kCols so the width fits the cells array of a HighlightSave.
    if (width > kCols) width = kCols;
    if (width < 0) width = 0;
    g_screen.highlightWidth = width;
    g_screen.highlightAttr = attr;
}
int HighlightWidth() {
    return g_screen.highlightWidth;
}
uint8_t HighlightAttr() {
    return g_screen.highlightAttr;
}
int HighlightLevel() {
    return g_screen.highlightLevel;
}

void HighlightPush() {
    // At most two levels are kept; a push at two levels is ignored.
    if (g_screen.highlightLevel >= 2) return;
    HighlightSave& level = g_screen.levels[g_screen.highlightLevel];
    int row = g_screen.cursorRow, col = g_screen.cursorCol;
    int width = g_screen.highlightWidth;
    // Cut at the right edge so only cells of the cursor row are saved.
    if (col + width > kCols) width = kCols - col;
    if (width < 0) width = 0;
    level.start = row * kCols + col;
    // Example: row 3, column 10, width 20 gives start 250 and end 4 * 80 + 30 = 350.
    level.end = (row + 1) * kCols + col + width;
    for (int i = 0; i < width; ++i)
        level.cells[i] = InScreen(row, col + i) ? At(row, col + i) : Cell{};
    Recolor(width, g_screen.highlightAttr, row, col);
    ++g_screen.highlightLevel;
}

void HighlightPop() {
    if (g_screen.highlightLevel <= 0) return;
    --g_screen.highlightLevel;
    const HighlightSave& level = g_screen.levels[g_screen.highlightLevel];
    int row = level.start / kCols, col = level.start % kCols;
    // Undoes the push's encoding: 350 - 320 - 10 = 20 cells written back with their saved
    // attributes and characters.
    int width = level.end - (row + 1) * kCols - col;
    for (int i = 0; i < width; ++i) Store(row, col + i, level.cells[i].attr, level.cells[i].ch);
}

void CopyHighlightLevel(HighlightLevelCopy& out) {
    // Only a single pushed level is copied; with none or two, present is false and the rest of out
    // is left as it was.
    out.present = g_screen.highlightLevel == 1;
    if (!out.present) return;
    out.start = g_screen.levels[0].start;
    out.end = g_screen.levels[0].end;
    std::memcpy(out.cells, g_screen.levels[0].cells, sizeof out.cells);
}

void RestoreHighlightLevel(const HighlightLevelCopy& in) {
    if (!in.present) return;
    g_screen.levels[0].start = in.start;
    g_screen.levels[0].end = in.end;
    std::memcpy(g_screen.levels[0].cells, in.cells, sizeof in.cells);
    // Restoring sets the stack to exactly one level, whatever was pushed before.
    g_screen.highlightLevel = 1;
}

const Cell* Cells() {
    return g_screen.cells;
}

void Present() {
    if (!platform::hasConsole()) return;
    platform::console().present(g_screen.cells, g_screen.lastRow + 1, g_screen.cursorRow,
                                g_screen.cursorCol, IsCursorVisible());
}

// ---- Keyboard -----------------------------------------------------------------------

int WaitKeyRaw() {
    // Second half of an extended key: the scan code saved by the previous call.
    if (g_keys.pendingScan >= 0) {
        int scan = g_keys.pendingScan;
        g_keys.pendingScan = -1;
        return scan;
    }
    if (g_keys.havePushBack) {
        g_keys.havePushBack = false;
        // An extended pushed-back key is split like one from the console: 0 now, its code on the
        // next call.
        if (g_keys.pushBackExtended) {
            g_keys.pendingScan = g_keys.pushBackKey;
            return 0;
        }
        return g_keys.pushBackKey;
    }
    // Presented before blocking, so what was drawn is visible during the wait.
    Present();
    platform::KeyEvent k = platform::console().readKey();
    // A mouse record becomes the key its place stands for; one that means nothing is
    // dropped and the wait goes on.
    for (; k.isMouse(); k = platform::console().readKey()) {
        // MouseToKey maps the record through the current hit map and cells; a record that yields
        // no key is skipped and the next event is read.
        const MouseKey m = MouseToKey(k.mouse, CurrentHitMap(), g_screen.cells, g_screen.lastRow);
        if (m.key == kNoKey) continue;
        NoteClick(m);
        k = platform::KeyEvent{m.key.code, m.key.extended};
        break;
    }
    if (k.extended) {
        g_keys.pendingScan = k.code;
        return 0;
    }
    return k.code;
}

bool KeyWaiting() {
    return g_keys.pendingScan >= 0 || g_keys.havePushBack ||
           (platform::hasConsole() && platform::console().keyWaiting());
}

void DiscardTypeAhead() {
    g_keys.havePushBack = false;
    g_keys.pendingScan = -1;
    if (platform::hasConsole()) platform::console().discardTypeAhead();
}

int ReadKey(int filter, bool* extended) {
    for (;;) {
        if (extended) *extended = false;
        // KF_PENDING means the caller has already read the 0 byte of an extended key, so the next
        // raw read is its scan code; the bit is then cleared for later rounds.
        int key = (filter & KF_PENDING) ? 0 : WaitKeyRaw();
        if (key != 0) {
            // Enter, Esc and KEY_ALT pass any filter; other plain keys pass only with KF_ANY or,
            // for / * - + =, with KF_OPERATORS, and are otherwise dropped.
            if (key == KC_ENTER || key == KC_ESC || key == KEY_ALT) return key;
            if (filter & KF_ANY) return key;
            if ((filter & KF_OPERATORS) &&
                (key == '/' || key == '*' || key == '-' || key == '+' || key == '='))
                return key;
            continue;
        }
        filter &= ~KF_PENDING;
        int code = WaitKeyRaw();
        if (extended) *extended = true;
        if (isFunctionKey(code)) {
            int bit = code - KC_F1;
            unsigned mask = 1u << bit;
            FunctionKeyHandler handler = g_keys.handlers[bit];
            // While this key's handler is already running it is not run again, and the key itself
            // is returned if KF_FKEYS is set.
            if (!(g_keys.activeMask & mask)) {
                g_keys.activeMask |= mask;
                {
                    // What the handler shows hides the places of the widget it interrupts.
                    HitScope handlerScope(HitScope::Modal);
                    handlerScope.setWheel(kNoKey, HitKey{KC_PGDN, true});
                    handler();
                }
                g_keys.activeMask &= ~mask;
                // Only the default handler lets the key go on to the filter checks below.
                if (handler != DefaultFunctionKeyHandler) continue;  // the key is used up
            }
            if (filter & KF_FKEYS) return code;
        }
        // Ins and Del count as cursor keys here, so KF_CURSOR returns them too; an extended key
        // that matches no filter bit is dropped and the loop reads again.
        bool cursorKey = code == KC_HOME || code == KC_UP || code == KC_PGUP || code == KC_LEFT ||
                         code == KC_RIGHT || code == KC_END || code == KC_DOWN || code == KC_PGDN ||
                         code == KC_INS || code == KC_DEL;
        if ((filter & KF_CURSOR) && cursorKey) return code;
        if ((filter & KF_INSDEL) && (code == KC_INS || code == KC_DEL)) return code;
        if (filter & KF_ANY) return code;
        if ((filter & KF_OPERATORS) &&
            (code == '/' || code == '*' || code == '-' || code == '+' || code == '='))
            return code;
    }
}

int WaitKey() {
    return ReadKey(KF_ALL, nullptr);
}

void PushBackKey(int key, bool extended) {
    // A single slot: a second push before a read replaces the first key.
    g_keys.havePushBack = true;
    g_keys.pushBackKey = key;
    g_keys.pushBackExtended = extended;
}

bool ClickPushedBack() {
    return g_keys.havePushBack && g_keys.pushBackExtended && g_keys.pushBackKey == KC_CLICK;
}

void DefaultFunctionKeyHandler() {}

void SetFunctionKeyHandler(FunctionKeyHandler handler, int index) {
    if (index < 0 || index >= kFunctionKeyCount) return;
    // A null handler is stored as the default, so every slot stays callable.
    g_keys.handlers[index] = handler ? handler : DefaultFunctionKeyHandler;
}

FunctionKeyHandler GetFunctionKeyHandler(int index) {
    // An out-of-range index reads as the default handler.
    if (index < 0 || index >= kFunctionKeyCount) return DefaultFunctionKeyHandler;
    return g_keys.handlers[index];
}

unsigned FunctionKeyActivityMask() {
    return g_keys.activeMask;
}

}  // namespace tui
