// The field editors: every value the user types goes through one of them. Each edits one
// field in place at the cursor, reads its keys through ReadKey (so the function-key
// handlers keep working inside a field) and beeps on keys it refuses.
#pragma once

#include <cstdint>

namespace tui {

// Exit flags of EditNumber and EditUnsigned. EditNumber uses ESC, LEFT, RIGHT and
// NUMBER_EMPTY; EditUnsigned uses ESC, LEFT, RIGHT, UP, DOWN and UNSIGNED_EMPTY.
enum EditExit : int {
    EX_ESC = 0x01,
    EX_LEFT = 0x02,
    EX_RIGHT = 0x04,
    EX_NUMBER_EMPTY = 0x08,    // EditNumber: no character was ever accepted
    EX_UP = 0x08,              // EditUnsigned: ended by Up
    EX_DOWN = 0x10,            // EditUnsigned: ended by Down
    EX_UNSIGNED_EMPTY = 0x20,  // EditUnsigned: no digit was ever typed
};

// EditText options.
enum EditTextOption : int {
    ET_CHARCODE = 0x01,     // Ins enters a character by its code
    ET_ARROWS = 0x02,       // the arrow keys end the entry with a NavCode, Del clears
    ET_KEEP_ON_ESC = 0x04,  // Esc keeps what was typed
};

// EditCharCode option and the directions it reports.
inline constexpr int EC_SHOW_CURSOR = 0x01;
enum EditDirection : int { DIR_NONE = 0, DIR_UP = 1, DIR_DOWN = 2, DIR_LEFT = 3, DIR_RIGHT = 4 };

// A real number of at most intDigits integer digits and decimals decimals, in a field of
// intDigits + decimals cells (plus one for the point when decimals > 0) at the cursor.
// Ends on Enter, Esc, Left or Right. Returns the typed number (0 when nothing was typed or
// on Esc); exit receives the EditExit flags.
double EditNumber(int intDigits, uint8_t attr, bool showCursor, int& exit, int decimals);

// At most width digits at the cursor. Ends on Enter, Esc and the four arrows. Returns the
// typed digits as a number (also on Esc: callers check EX_ESC); exit receives the flags.
long EditUnsigned(int width, uint8_t attr, bool showCursor, int& exit);

// One line of text of at most maxLen characters, edited in place in buffer (maxLen + 1
// bytes). Returns the length of the resulting text, or -1 when Esc ended the entry (the
// buffer is then emptied, or with ET_KEEP_ON_ESC holds what was typed, if anything).
// Enter with nothing typed leaves the old text. exitCode receives NAV_UP, NAV_DOWN,
// NAV_LEFT or NAV_RIGHT when an arrow ended the entry (ET_ARROWS), else 0.
int EditText(char* buffer, int maxLen, uint8_t attr, int options, int& exitCode);

// A character given by its code: up to maxDigits hex digits, or an apostrophe and a
// decimal code up to 255, or a double quote and the character itself. Returns the code,
// or -1 when nothing was entered or Esc was pressed. direction receives the arrow
// (EditDirection) that ended the entry, DIR_NONE otherwise. The cursor is left on the
// field's first cell.
int EditCharCode(uint8_t attr, int maxDigits, int options, int& direction);

}  // namespace tui
