/*
 * Line editors for a text screen. Each one starts at the cursor, clips its field to the cursor's
 * row, echoes keys in the given attribute, and reports how it ended through exit flags or codes.
 * EditNumber and EditUnsigned read digits into a local buffer and parse it when the entry ends.
 * EditText edits a heap copy and writes it to the caller's buffer only at the end. EditCharCode
 * reads one character code in hexadecimal, in decimal after an apostrophe (through the unsigned
 * editor), or as the key itself after a double quote. A click ends any entry and is pushed back
 * for the surrounding widget.
 */
#include "tui/editors.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "tui/menu.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/value_text.h"

namespace tui {

namespace {

// A digit counts only as a plain key, never as an extended key with the same code.
bool IsDigitKey(int key, bool extended) {
    return !extended && key >= '0' && key <= '9';
}

// A click somewhere else ends an entry as Enter does; the click is put back for the widget
// around the editor (a form, a list), which goes where it points.
bool EndedByClick(int key, bool extended) {
    if (!extended || key != KC_CLICK) return false;
    // Pushed back as an extended key, so the caller's next ReadKey sees the same click.
    PushBackKey(KC_CLICK, true);
    return true;
}

// Writes one typed character at the cursor and moves the cursor right.
void PutTyped(int row, uint8_t attr, int ch) {
    // The cursor is the write position, so successive calls fill the field from left to right.
    PutCell(row, CursorCol(), attr, static_cast<uint8_t>(ch));
    SetCursor(row, CursorCol() + 1);
}

// Removes the character left of the cursor: cursor one back, a blank in its place.
void EraseBack(int row) {
    // Callers erase only after at least one character was typed, so the cursor stays right of the
    // field's start.
    SetCursor(row, CursorCol() - 1);
    PutChar(row, CursorCol(), ' ');
}

// Keeps a write of n cells from col inside its row.
int CellsLeftInRow(int col, int n) {
    // Example: col kCols-3 with n 10 gives 3 cells.
    return col + n > kCols ? kCols - col : n;
}

}  // namespace

double EditNumber(int intDigits, uint8_t attr, bool showCursor, int& exit, int decimals) {
    exit = 0;
    if (intDigits < 0) intDigits = 0;
    if (decimals < 0) decimals = 0;
    const int row = CursorRow();
    const int start = CursorCol();
    // Example: 5 integer digits and 2 decimals give 8 cells, the point included, cut at the row's
    // end.
    const int width = CellsLeftInRow(start, intDigits + decimals + (decimals > 0 ? 1 : 0));

    char text[kCols + 1];
    int len = 0, intCount = 0, decCount = 0;
    bool point = false, accepted = false;

    // The old value stays visible in the edit colour until the first accepted key blanks it.
    RecolorAtCursor(width, attr);
    if (showCursor) ShowCursor();

    bool extended = false;
    int key = 0;
    for (;;) {
        key = ReadKey(KF_ANY | KF_CURSOR, &extended);
        if (!extended && (key == KC_ENTER || key == KC_ESC)) break;
        // Up and Down do not end a number; they fall through to the beep below.
        if (extended && (key == KC_LEFT || key == KC_RIGHT)) break;
        if (EndedByClick(key, extended)) break;
        // Alt is reported for as long as it is held: it is not a typed key.
        if (!extended && key == KEY_ALT) continue;
        if (!extended && key == KC_BACKSPACE) {
            if (len == 0) {
                Beep();
                continue;
            }
            EraseBack(row);
            // Example: after "12.5", one Backspace drops decCount to 0. A second removes the point
            // and clears point, while intCount stays 2.
            if (point && text[len - 1] == '.')
                point = false;  // back to the integer part
            else if (point)
                --decCount;
            else
                --intCount;
            --len;
            continue;
        }
        bool ok = false;
        if (!extended && key == '.')
            ok = decimals > 0 && !point;
        else if (IsDigitKey(key, extended))
            ok = point ? decCount < decimals : intCount < intDigits;
        // The width can be clipped below what the digit counts allow, so the cell count is checked
        // on its own.
        if (!ok || len >= width) {
            Beep();
            continue;
        }
        // Typing replaces the old value, also where it was wider than the field.
        if (len == 0) ClearValueCells(row, start, width, attr);
        text[len++] = static_cast<char>(key);
        if (key == '.')
            point = true;
        else if (point)
            ++decCount;
        else
            ++intCount;
        PutTyped(row, attr, key);
        accepted = true;
    }
    if (showCursor) HideCursor();

    double result = 0;
    // Esc returns 0 and sets no direction flags, whatever was typed.
    if (key == KC_ESC && !extended) {
        exit |= EX_ESC;
    } else {
        text[len] = '\0';
        // Example: "12." parses as 12, and a lone "." as 0.
        result = len > 0 ? std::strtod(text, nullptr) : 0.0;
        if (extended && key == KC_RIGHT) exit |= EX_RIGHT;
        if (extended && key == KC_LEFT) exit |= EX_LEFT;
    }
    // accepted stays set after every typed character is erased, so an entry typed and then cleared
    // returns 0 without this flag.
    if (!accepted) exit |= EX_NUMBER_EMPTY;
    return result;
}

namespace {

// EditUnsigned, also telling how many digits stand in the field when it ends.
long EditUnsignedDigits(int width, uint8_t attr, bool showCursor, int& exit, int& digitsLeft) {
    exit = 0;
    const int row = CursorRow();
    const int start = CursorCol();
    if (width < 0) width = 0;
    if (width > 18) width = 18;  // stays inside a long
    width = CellsLeftInRow(start, width);

    // 18 digits and the terminator fit in 20 chars.
    char text[20];
    int len = 0;
    bool accepted = false;  // a digit was typed, even if it was removed again

    RecolorAtCursor(width, attr);
    if (showCursor) ShowCursor();

    bool extended = false;
    int key = 0;
    for (;;) {
        key = ReadKey(KF_ANY | KF_CURSOR, &extended);
        if (!extended && (key == KC_ENTER || key == KC_ESC)) break;
        // Unlike EditNumber, all four arrows end the entry, so EditCharCode's decimal form can
        // move in any direction.
        if (extended && (key == KC_LEFT || key == KC_RIGHT || key == KC_UP || key == KC_DOWN))
            break;
        if (EndedByClick(key, extended)) break;
        if (!extended && key == KEY_ALT) continue;
        if (!extended && key == KC_BACKSPACE) {
            if (len == 0) {
                Beep();
                continue;
            }
            EraseBack(row);
            --len;
            continue;
        }
        if (!IsDigitKey(key, extended) || len >= width) {
            Beep();
            continue;
        }
        if (len == 0) PutRun(row, start, ' ', attr, width);
        text[len++] = static_cast<char>(key);
        PutTyped(row, attr, key);
        accepted = true;
    }
    if (showCursor) HideCursor();

    text[len] = '\0';
    // digitsLeft counts the digits still standing. It is 0 after typing and erasing everything,
    // even though EX_UNSIGNED_EMPTY is then not set.
    digitsLeft = len;
    const long result = len > 0 ? std::strtol(text, nullptr, 10) : 0;
    // The digits are parsed and returned on Esc too, so callers must test EX_ESC before using the
    // value.
    if (!extended && key == KC_ESC) exit |= EX_ESC;
    if (extended && key == KC_UP) exit |= EX_UP;
    if (extended && key == KC_LEFT) exit |= EX_LEFT;
    if (extended && key == KC_RIGHT) exit |= EX_RIGHT;
    if (extended && key == KC_DOWN) exit |= EX_DOWN;
    if (!accepted) exit |= EX_UNSIGNED_EMPTY;
    return result;
}

}  // namespace

long EditUnsigned(int width, uint8_t attr, bool showCursor, int& exit) {
    int digitsLeft = 0;
    return EditUnsignedDigits(width, attr, showCursor, exit, digitsLeft);
}

// Returns -1 on Esc or when no work copy can be allocated, otherwise the text's length. The buffer
// must hold maxLen + 1 chars, because the terminator is written at pos.
int EditText(char* buffer, int maxLen, uint8_t attr, int options, int& exitCode) {
    exitCode = 0;
    if (maxLen < 0) maxLen = 0;
    const int row = CursorRow();
    const int start = CursorCol();
    // putAt also skips cells past the row, so text longer than the visible part is kept without
    // being drawn.
    const int shown = CellsLeftInRow(start, maxLen);

    char* work = static_cast<char*>(std::malloc(static_cast<size_t>(maxLen) + 1));
    if (!work) return -1;  // nothing can be typed without room for it; the text is untouched
    int pos = 0;
    bool typed = false;
    bool esc = false;

    ShowCursor();
    RecolorAtCursor(shown, attr);

    auto blankField = [&] { PutRun(row, start, ' ', attr, shown); };
    auto putAt = [&](int p, int ch) {
        if (start + p < kCols) PutCell(row, start + p, attr, static_cast<uint8_t>(ch));
    };
    auto cursorToPos = [&] { SetCursor(row, start + pos < kCols ? start + pos : kCols - 1); };

    for (;;) {
        bool extended = false;
        const int key = ReadKey(KF_ANY | KF_INSDEL | KF_CURSOR, &extended);
        if (EndedByClick(key, extended)) break;  // counts as Enter
        if (extended) {
            // With ET_ARROWS an arrow ends the entry with a nav code, and the typed text is stored
            // as on Enter.
            if (options & ET_ARROWS) {
                int nav = 0;
                if (key == KC_UP) nav = NAV_UP;
                if (key == KC_LEFT) nav = NAV_LEFT;
                if (key == KC_RIGHT) nav = NAV_RIGHT;
                if (key == KC_DOWN) nav = NAV_DOWN;
                if (nav) {
                    exitCode = nav;
                    break;  // counts as Enter
                }
                // After typing, Del blanks the typed part and restarts at 0 with typed still set,
                // so Enter stores empty text. Before typing, Del empties the caller's buffer at
                // once.
                if (key == KC_DEL) {
                    if (typed) {
                        for (int p = 0; p < pos; ++p) putAt(p, ' ');
                        pos = 0;
                        cursorToPos();
                    } else {
                        buffer[0] = '\0';
                        blankField();
                    }
                    continue;
                }
            }
            // Ins opens a two-digit code entry at the cursor behind an "xxH" prompt, then clears
            // the prompt. At full length a valid code is dropped without a beep.
            if (key == KC_INS && (options & ET_CHARCODE)) {
                const int promptCells = CellsLeftInRow(start + pos, 3);
                PutText(row, start + pos, ATTR_YELLOW, "xxH");
                cursorToPos();
                int direction = 0;
                const int code = EditCharCode(ATTR_YELLOW_BLINK, 2, EC_SHOW_CURSOR, direction);
                if (promptCells > 0) PutRun(row, start + pos, ' ', attr, promptCells);
                cursorToPos();
                // A code of 0 would end the text where it stands: it is refused like no code.
                if (code <= 0) {
                    Beep();
                } else if (pos < maxLen) {
                    if (!typed) {
                        blankField();
                        typed = true;
                    }
                    work[pos] = static_cast<char>(code);
                    putAt(pos, code);
                    ++pos;
                    cursorToPos();
                }
                // EditCharCode hides the cursor on leaving when EC_SHOW_CURSOR is given, so it is
                // shown again here.
                ShowCursor();
            }
            continue;  // every other extended key is ignored without a beep
        }
        if (key == KC_ENTER) break;
        if (key == KC_ESC) {
            esc = true;
            break;
        }
        if (key == KEY_ALT) continue;
        if (key == KC_BACKSPACE) {
            if (pos == 0) {
                Beep();
                continue;
            }
            --pos;
            putAt(pos, ' ');
            cursorToPos();
            continue;
        }
        if (pos >= maxLen) {
            Beep();
            continue;
        }
        if (!typed) {
            blankField();  // typing replaces the old text
            typed = true;
        }
        work[pos] = static_cast<char>(key);
        putAt(pos, key);
        ++pos;
        cursorToPos();
    }
    HideCursor();

    int result;
    if (esc) {
        // With ET_KEEP_ON_ESC the typed text is kept if any remains; otherwise the buffer is left
        // as it was, which a Del may already have emptied.
        if ((options & ET_KEEP_ON_ESC) && pos > 0) {
            std::memcpy(buffer, work, static_cast<size_t>(pos));
            buffer[pos] = '\0';
        } else if (!(options & ET_KEEP_ON_ESC)) {
            buffer[0] = '\0';
        }
        result = -1;
    } else if (!typed) {
        // Nothing typed: the buffer is left as it is, and its length is returned.
        result = static_cast<int>(std::strlen(buffer));
    } else {
        std::memcpy(buffer, work, static_cast<size_t>(pos));
        buffer[pos] = '\0';
        result = pos;
    }
    std::free(work);
    return result;
}

// Returns the code, or -1 for Esc or no entry. direction gives the arrow that ended the entry.
int EditCharCode(uint8_t attr, int maxDigits, int options, int& direction) {
    direction = DIR_NONE;
    const int row = CursorRow();
    const int start = CursorCol();
    if (maxDigits < 0) maxDigits = 0;
    // 7 hexadecimal digits are 28 bits, and digits[8] holds them with the terminator.
    if (maxDigits > 7) maxDigits = 7;  // the code stays inside an int
    if (options & EC_SHOW_CURSOR) ShowCursor();

    // Every exit puts the cursor back at the field's start.
    auto finish = [&](int result) {
        SetCursor(row, start);
        if (options & EC_SHOW_CURSOR) HideCursor();
        return result;
    };
    auto arrowDirection = [](int key) {
        switch (key) {
            case KC_UP:
                return static_cast<int>(DIR_UP);
            case KC_DOWN:
                return static_cast<int>(DIR_DOWN);
            case KC_LEFT:
                return static_cast<int>(DIR_LEFT);
            case KC_RIGHT:
                return static_cast<int>(DIR_RIGHT);
            default:
                return static_cast<int>(DIR_NONE);
        }
    };

    char digits[8];
    int count = 0;
    for (;;) {
        bool extended = false;
        const int key = ReadKey(KF_ANY | KF_CURSOR, &extended);
        if (extended) {
            // Any extended key, a click included, ends the hexadecimal entry and keeps the digits
            // typed so far. A click gives DIR_NONE.
            EndedByClick(key, extended);
            direction = arrowDirection(key);
            break;  // any extended key counts as Enter
        }
        if (key == KC_ENTER) break;
        if (key == KEY_ALT) continue;
        if (key == KC_ESC) return finish(-1);

        // Example: "'300" then Enter beeps and asks again with the direction cleared; "'65"
        // returns 65.
        if (key == '\'' && count == 0) {
            // A decimal code: apostrophe, then up to three digits.
            PutText(row, start, attr, "'   ");
            long value = 0;
            for (;;) {
                SetCursor(row, start + 1);
                int exit = 0, digitsLeft = 0;
                value = EditUnsignedDigits(3, attr, true, exit, digitsLeft);
                if (exit & EX_ESC) return finish(-1);
                // An entry with no digits gives -1, while "'0" gives a code of 0.
                if (digitsLeft == 0) return finish(-1);  // no digit entered (or all removed)
                if (exit & EX_UP) direction = DIR_UP;
                if (exit & EX_DOWN) direction = DIR_DOWN;
                if (exit & EX_LEFT) direction = DIR_LEFT;
                if (exit & EX_RIGHT) direction = DIR_RIGHT;
                if (value <= 255) break;
                direction = DIR_NONE;
                Beep();
            }
            return finish(static_cast<int>(value));
        }

        // After the quote, any plain key other than Alt and Backspace is returned as its own code.
        if (key == '"' && count == 0) {
            // The character itself: double quote, then the key.
            PutText(row, start, attr, "\" ");
            SetCursor(row, start + 1);
            bool ext2 = false;
            int next = ReadKey(KF_ANY | KF_CURSOR, &ext2);
            while (!ext2 && next == KEY_ALT) next = ReadKey(KF_ANY | KF_CURSOR, &ext2);
            if (ext2) {
                // An extended key has no character code: the entry ends with nothing entered.
                direction = arrowDirection(next);
                return finish(-1);
            }
            // Backspace after the quote goes back to the start of the entry and the outer loop.
            if (next == KC_BACKSPACE) {
                PutChar(row, start, ' ');  // the entry starts afresh
                SetCursor(row, start);
                continue;
            }
            return finish(next);
        }

        const int up = std::toupper(static_cast<unsigned char>(key));
        // The key < 256 check keeps extended-range values out of isxdigit. Lower-case hex digits
        // are stored and shown in upper case.
        if (key < 256 && std::isxdigit(up)) {
            if (count >= maxDigits) {
                Beep();
                continue;
            }
            // The first digit blanks the whole field of maxDigits cells.
            if (count == 0) PutRun(row, start, ' ', attr, CellsLeftInRow(start, maxDigits));
            digits[count++] = static_cast<char>(up);
            PutTyped(row, attr, up);
            continue;
        }
        // Backspace with no digits falls through to the beep.
        if (key == KC_BACKSPACE && count > 0) {
            --count;
            EraseBack(row);
            continue;
        }
        Beep();
    }
    // Enter with no digits counts as no code.
    if (count == 0) return finish(-1);
    digits[count] = '\0';
    // Example: "41" then Enter returns 65.
    return finish(static_cast<int>(std::strtol(digits, nullptr, 16)));
}

}  // namespace tui
