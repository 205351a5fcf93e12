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

// What the mouse reported, in cells of the program's screen (row 0 is its top row, column
// 0 its left column; a report outside the screen has a row or column outside it).
struct MouseReport {
    enum Kind : uint8_t {
        None,       // no mouse report
        Click,      // the left button went down
        WheelUp,    // the wheel turned away from the user
        WheelDown,  // the wheel turned toward the user
    };
    Kind kind = None;
    int row = 0;
    int col = 0;
    bool operator==(const MouseReport&) const = default;
};

// One input record as the keyboard delivers it: an ordinary key (code 1..255, or
// keys::KEY_ALT), an extended key (its scan code, extended set), or a mouse report (code 0,
// mouse.kind not None), which the screen layer turns into a key or drops.
struct KeyEvent {
    int code = 0;
    bool extended = false;
    MouseReport mouse{};
    bool isMouse() const { return mouse.kind != MouseReport::None; }
    bool operator==(const KeyEvent&) const = default;
};

class Console {
  public:
    virtual ~Console() = default;
    // Shows the given cells (rows x 80, row-major) and cursor. Backends send only what
    // changed since the last present.
    virtual void present(const Cell* cells, int rows, int cursorRow, int cursorCol,
                         bool cursorVisible) = 0;
    // True when a key can be read without waiting (a mouse record alone is no key).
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
