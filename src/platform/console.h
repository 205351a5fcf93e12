// The console seam: everything the text user interface needs from a display, a keyboard,
// a speaker and a clock. Two backends implement it: the ncursesw terminal and the
// headless memory console used by tests and benchmarks.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr int kScreenCols = 80;
inline constexpr int kMaxScreenRows = 60;  // the installer may be told of more than 25 rows

// One display cell: a code page 437 character byte and a PC text attribute byte.
struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;
    bool operator==(const Cell&) const = default;
};

// One key as the keyboard delivers it: an ordinary key (code 1..255, or keys::KEY_ALT)
// or an extended key (its scan code, extended set).
struct KeyEvent {
    int code = 0;
    bool extended = false;
    bool operator==(const KeyEvent&) const = default;
};

class Console {
  public:
    virtual ~Console() = default;
    // Shows the given cells (rows x 80, row-major) and cursor. Backends send only what
    // changed since the last present.
    virtual void present(const Cell* cells, int rows, int cursorRow, int cursorCol,
                         bool cursorVisible) = 0;
    // True when a key can be read without waiting.
    virtual bool keyWaiting() = 0;
    // Blocks until a key arrives.
    virtual KeyEvent readKey() = 0;
    // Throws away every key already typed.
    virtual void discardTypeAhead() = 0;
    // One ring of the bell (the speaker's tone).
    virtual void bell() = 0;
    // Waits for n clock ticks of 1/18.2065 s.
    virtual void waitTicks(int n) = 0;
    // True for a display without colour (the monochrome display).
    virtual bool isMonochrome() const = 0;
    // Number of text rows the display shows.
    virtual int textRows() const = 0;
};

// The console in use. Set once at start-up (or by a test); never null after that.
Console& console();
void setConsole(Console* c);
bool hasConsole();

}  // namespace platform
