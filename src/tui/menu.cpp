/*
 * Runs keyboard and mouse selection over grids of entries laid out column by column, and builds
 * framed pop-up menus and a menu bar on top of it. SelectGrid moves a highlight bar over the
 * entries and registers them as click places in a modal HitScope. It returns a chosen entry index
 * or a navigation code. RunMenu measures, places, draws and saves the screen under a menu and
 * calls SelectGrid until a result ends it; RunMenuBar opens each bar cell's menu through RunMenu.
 * All selections share g_engine.remembered, which SaveSelectionState and RestoreSelectionState
 * snapshot along with the highlight state.
 */
#include "tui/menu.h"

#include <unistd.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <new>

#include "tui/hit_map.h"

namespace tui {

namespace {

// One state for every selection: each SelectGrid reads and writes remembered, so selections that
// run inside one another share it. allocationFails makes RunMenu act as if its hot-key buffers
// could not be allocated.
struct SelectionEngine {
    int remembered = 0;  // the position of the last SelectGrid, for the whole program
    bool allocationFails = false;
};
SelectionEngine g_engine;

// The screen cell of entry p of a grid.
void CursorToEntry(int p, int rows, int cellWidth, int top, int left) {
    // Entries run down a column first: with rows 3 and cellWidth 10, entry 4 is at row top + 1 and
    // column left + 10.
    SetCursor(top + p % rows, left + (p / rows) * cellWidth);
}

int StrLen(const char* s) {
    return static_cast<int>(std::strlen(s));
}

// The hot-key letter of entry p (upper case), or 0.
int HotLetter(const uint8_t* hotKeys, int p) {
    // hotKeys is indexed from 1, so entry p's key is byte p + 1. Anything other than a letter
    // counts as no hot key.
    const int letter = hotKeys ? std::toupper(hotKeys[p + 1]) : 0;
    return letter >= 'A' && letter <= 'Z' ? letter : 0;
}

// The places of a grid's entries. A click on an entry is its hot key when that key chooses
// it (the first entry with the letter), else a click on the entry, which chooses it the
// same way. A vertical menu's entry reaches over the blank beside it on each side; there
// the wheel moves the bar.
void AddEntryPlaces(HitScope& places, int mode, int rows, int count, int cellWidth, int top,
                    int left, const uint8_t* hotKeys) {
    const bool grid = mode & GM_GRID;
    const bool hot = (mode & GM_HOTKEYS) && !grid && hotKeys;
    for (int p = 0; p < count; ++p) {
        const int row = top + p % rows;
        const int col = left + (p / rows) * cellWidth;
        const int letter = hot ? HotLetter(hotKeys, p) : 0;
        // Only the first entry with a letter gets that letter as its click key, because typing the
        // letter selects the first entry that has it. A later entry with the same letter, or an
        // entry with none, gets a KC_CLICK place with its index as target.
        bool first = letter != 0;
        for (int q = 0; q < p && first; ++q) first = HotLetter(hotKeys, q) != letter;
        // In a grid a place is exactly the cell. In a vertical menu it starts one column left and
        // is two cells wider, covering the blank drawn on each side.
        const int from = grid ? col : col - 1, width = grid ? cellWidth : cellWidth + 2;
        if (first)
            places.add(row, from, width, HitKey{hotKeys[p + 1], false});
        else
            places.addPlace(row, from, width, p);
    }
    // Only vertical menus map the wheel, to the extended Up and Down keys.
    if (!grid) places.setWheel(HitKey{KC_UP, true}, HitKey{KC_DOWN, true});
}

}  // namespace

void ResetSelectionState() {
    g_engine = SelectionEngine{};
}
int RememberedPosition() {
    return g_engine.remembered;
}
void SetMenuAllocationFails(bool fail) {
    g_engine.allocationFails = fail;
}

int MenuEntryCount(const MenuDef& menu) {
    int k = 0;
    while (menu.entries[k].text[0] != '*') ++k;
    return k;
}

int SelectGrid(int mode, int rows, int count, int cellWidth, int top, int left, int& position,
               uint8_t highlightAttr, const uint8_t* hotKeys, int thumb) {
    // A grid of no rows or no entries is treated as one, so the divisions below never divide by
    // zero and there is always an entry to highlight.
    if (rows < 1) rows = 1;
    if (count < 1) count = 1;
    SetHighlight(cellWidth, highlightAttr);

    // A remembered value above count comes from a larger grid: position replaces it when it fits,
    // otherwise 0. Else a real position replaces it, while a navigation code as position keeps it.
    // Example: remembered 5, count 3 and position 1 give 1.
    if (g_engine.remembered > count)
        g_engine.remembered = position <= count ? position : 0;
    else if (!IsNavCode(position))
        g_engine.remembered = position;
    int current = g_engine.remembered;
    // Clamped into 0 to count - 1: remembered 3 with count 3 starts on entry 2.
    if (current < 0 || current > count - 1) current = current < 0 ? 0 : count - 1;

    CursorToEntry(current, rows, cellWidth, top, left);
    HighlightPush();
    // The scope is modal, so only this grid's entries can be clicked while it waits. It is removed
    // when the function returns.
    HitScope places(HitScope::Modal);
    AddEntryPlaces(places, mode, rows, count, cellWidth, top, left, hotKeys);

    const bool grid = mode & GM_GRID;
    int result = -1;
    while (result < 0) {
        // The scroll bar sits in the column after the last full column, with a track on rows top +
        // 1 to top + rows - 2 and the thumb at top + thumb + 1. It is redrawn before each key.
        if (mode & GM_SCROLLBAR) {
            int col = left + (count / rows) * cellWidth + 1;
            for (int r = top + 1; r <= top + rows - 2; ++r) PutChar(r, col, 0xB2);
            PutChar(top + thumb + 1, col, 0xB0);
        }
        bool extended = false;
        int key = ReadKey(KF_ANY | KF_FKEYS | KF_CURSOR, &extended);
        if (!extended) {
            if (key == KEY_ALT) continue;
            if (key == KC_ESC) {
                result = NAV_ESC;
            } else if (key == KC_ENTER) {
                result = current;
            } else if ((mode & GM_HOTKEYS) && !grid && hotKeys) {
                // Only plain keys below 256 act as hot keys, compared in upper case. The first
                // entry with that letter is chosen at once without moving the bar; other plain
                // keys are ignored.
                int letter = std::toupper(key & 0xFF);
                if (key < 256 && letter >= 'A' && letter <= 'Z') {
                    for (int p = 0; p < count; ++p) {
                        if (std::toupper(hotKeys[p + 1]) == letter) {
                            current = p;
                            result = p;
                            break;
                        }
                    }
                }
            }
            continue;
        }
        if (key == KC_CLICK) {
            // A click on an entry chooses it as its hot key would: the bar stays put.
            const int p = places.clicked();
            // A click whose target is -1 (not for this scope) or out of range changes nothing.
            if (p >= 0 && p < count) current = result = p;
            continue;
        }

        // Extended keys take the highlight down before moving; it is put back at the new entry
        // only when the loop goes on.
        HighlightPop();
        const int row = CursorRow();
        // The column's first entry is found from the cursor row, where the highlight was placed.
        // Example: rows 4, count 10 and current 9 on row top + 1 give columnStart 8 and last 11,
        // clamped to 9.
        const int lastInColumn = [&] {
            // The last entry of the cursor's column (a grid's last column may be short).
            int columnStart = current - (row - top);
            int last = columnStart + rows - 1;
            return last > count - 1 ? count - 1 : last;
        }();
        if (isFunctionKey(key)) {
            result = NAV_F1 + (key - KC_F1);
        } else if (key == KC_HOME) {
            current -= row - top;
        } else if (key == KC_END) {
            current = lastInColumn;
        } else if (key == KC_UP) {
            // Up from entry 0 leaves with NAV_UP under GM_EDGEEXIT, otherwise it wraps to the last
            // entry of the first column. Up on any other column's first row wraps to that column's
            // last entry.
            if (current == 0) {
                if (mode & GM_EDGEEXIT)
                    result = NAV_UP;
                else
                    current = (rows - 1 > count - 1) ? count - 1 : rows - 1;
            } else if (row == top) {
                current = lastInColumn;
            } else {
                current -= 1;
            }
        } else if (key == KC_DOWN) {
            // Down on a column's last row or on the last entry leaves with NAV_DOWN under
            // GM_EDGEEXIT, otherwise it wraps to the column's first entry.
            if (row >= top + rows - 1 || current >= count - 1) {
                if (mode & GM_EDGEEXIT)
                    result = NAV_DOWN;
                else
                    current -= row - top;  // wrap to the top of the same column
            } else {
                current += 1;
            }
        } else if (key == KC_LEFT) {
            if (grid) {
                if (current >= rows) {
                    current -= rows;
                } else {
                    // From the first column, Left jumps count / rows - 1 columns right on the same
                    // row and stays put if no entry is there. Example: a bar with rows 1 and count
                    // 5 goes from entry 0 to entry 4.
                    current += (count / rows - 1) * rows;
                    if (current > count - 1 || current < 0) current = row - top;
                }
            } else if (mode & GM_ARROWEXIT) {
                result = NAV_LEFT;
            }
        } else if (key == KC_RIGHT) {
            if (grid) {
                // Right moves one column when an entry exists there, otherwise back to the same
                // row of the first column.
                if (current + rows <= count - 1)
                    current += rows;
                else
                    current = row - top;
            } else if (mode & GM_ARROWEXIT) {
                // In a vertical menu Left and Right only leave, under GM_ARROWEXIT; otherwise they
                // do nothing.
                result = NAV_RIGHT;
            }
        } else if (key == KC_PGUP) {
            result = NAV_PGUP;
        } else if (key == KC_PGDN) {
            result = NAV_PGDN;
        } else if (key == KC_INS) {
            result = NAV_INS;
        } else if (key == KC_DEL) {
            result = NAV_DEL;
        } else {
            result = current;  // an unassigned extended key selects, as Enter does
        }
        if (result < 0) {
            CursorToEntry(current, rows, cellWidth, top, left);
            HighlightPush();
        }
    }
    // Both the caller's position and the shared remembered get the final entry, also when the
    // result is a navigation code.
    position = current;
    g_engine.remembered = current;
    return result;
}

// Shows a menu as a framed column of entries placed by flags. Returns the chosen entry, NAV_ESC, a
// navigation code that ends a pop-up, or -1 when the hot-key buffers could not be allocated.
// initial outside the entries starts on entry 0.
int RunMenu(const MenuDef& menu, int flags, int draw, const MenuStyle& style, int initial) {
    const uint8_t textAttr = style.text;
    const uint8_t frameAttr = style.frame;
    const bool cursorWasVisible = IsCursorVisible();
    HideCursor();
    // Owned buffers, so a key script that ends inside the menu (tests) frees them too.
    std::unique_ptr<uint8_t[]> hotPositionsBuffer, hotCharsBuffer;
    // Each buffer holds 25 bytes for up to 24 entries at indexes 1 to 24, matching SelectGrid's p
    // + 1 indexing. Positions start at 0 and characters at blanks, so entries without a hot key
    // match no letter.
    if (flags & MF_HOTKEYS) {
        if (!g_engine.allocationFails) {
            hotPositionsBuffer.reset(new (std::nothrow) uint8_t[25]());
            hotCharsBuffer.reset(new (std::nothrow) uint8_t[25]);
        }
        // On failure nothing is drawn: the cursor's visibility is restored and -1 returned.
        if (!hotPositionsBuffer || !hotCharsBuffer) {
            if (cursorWasVisible) ShowCursor();
            return -1;
        }
        std::memset(hotCharsBuffer.get(), ' ', 25);
    }
    uint8_t* const hotPositions = hotPositionsBuffer.get();
    uint8_t* const hotChars = hotCharsBuffer.get();

    const int row = CursorRow(), col = CursorCol();
    if (flags & MF_CLEAR) ClearScreen(style.clear);
    if (flags & MF_PATHLINE) {
        // The current directory, or an empty text when getcwd fails, is cut to 68 characters and
        // centred on row 24 with the 13-character label. With a 20-character path, the label
        // starts at column 23 and the path at 36.
        char dir[4096];
        if (!getcwd(dir, sizeof dir)) dir[0] = '\0';
        char shown[69];
        std::strncpy(shown, dir, 68);
        shown[68] = '\0';
        int len = StrLen(shown);
        PutRun(24, 0, ' ', ATTR_INVERSE, kCols);
        PutText(24, 33 - len / 2, ATTR_INVERSE, "Current Path=");
        PutText(24, 46 - len / 2, ATTR_INVERSE, shown);
    }

    int k = 0, width = 0;
    for (; menu.entries[k].text[0] != '*'; ++k) {
        int len = StrLen(menu.entries[k].text);
        if (len > width) width = len;
        // Only the first 24 entries get hot keys, and a hot-key position past the end of the text
        // gives a blank character.
        if ((flags & MF_HOTKEYS) && k < 24) {
            int pos = menu.entries[k].hotKeyPos & 0xFF;
            hotPositions[k + 1] = static_cast<uint8_t>(pos);
            hotChars[k + 1] = pos < len ? static_cast<uint8_t>(menu.entries[k].text[pos]) : ' ';
        }
    }
    if (k == 0) k = 1;  // an empty menu still shows one blank row

    int top, left;
    if (flags & MF_ATCURSOR) {
        top = row;
        // At the cursor, the menu is centred on the cursor column unless it would cross an edge.
        // With width 20 and column 75, 79 - 10 is at most 75, so left is 58, or 57 with a shadow.
        // When half the width reaches column - 1, left is pinned at 2.
        if (width / 2 >= col - 1)
            left = 2;
        else if (79 - width / 2 <= col)
            left = ((flags & MF_SHADOW) ? 77 : 78) - width;
        else
            left = col - width / 2;
    } else if (flags & MF_BELOWCURSOR) {
        top = row + 1;
        left = col + 2;
    } else {
        // Centred on the screen: 5 entries of width 20 give top 10 and left 30.
        top = 13 - (k + 1) / 2;
        left = 40 - width / 2;
    }

    uint8_t* saved = nullptr;
    int saveStart = 0, saveEnd = 0;
    if (flags & MF_SAVE) {
        int extra = (flags & MF_SHADOW) ? 1 : 0;
        int bottom = top + k + extra;
        int right = left + width + 1 + extra;
        if (right > kCols - 1) right = kCols - 1;
        int firstCol = left - 2 < 0 ? 0 : left - 2;
        // The saved area runs from the top frame row, two columns left of the text, to one row
        // below the bottom row, which is below the shadow when there is one. When no buffer is
        // returned, nothing is saved or restored.
        saveStart = (top - 1) * kCols + firstCol;
        saveEnd = (bottom + 1) * kCols + right + 1;
        saved = AllocPopupBuffer(RectBytes(saveStart, saveEnd));
        if (saved) SaveRect(saved, saveStart, saveEnd);
    }

    if (draw) {
        // The fill starts one column left of the text and is two cells wider, leaving a blank on
        // each side inside the frame. Each hot-key character is redrawn with the text background
        // and foreground 0x0F.
        FillRect(top, left - 1, k, width + 2, textAttr);
        for (int i = 0; menu.entries[i].text[0] != '*'; ++i) {
            PutText(top + i, left, textAttr, menu.entries[i].text);
            if ((flags & MF_HOTKEYS) && i < 24)
                PutCell(top + i, left + hotPositions[i + 1], (textAttr & 0xF0) | 0x0F,
                        hotChars[i + 1]);
        }
        DrawFrame(top - 1, left - 2, k + 1, width + 3, frameAttr, style.frameStyle);
        if (menu.title)
            PutText(top - 1, left + (width - StrLen(menu.title)) / 2, frameAttr, menu.title);
        if (flags & MF_SHADOW) {
            // The shadow covers one column right of the frame on the entry rows and the bottom
            // frame row, plus the row under the frame from left - 1, width + 4 cells long.
            for (int r = top; r <= top + k; ++r) Recolor(1, ATTR_SHADOW, r, left + width + 2);
            Recolor(width + 4, ATTR_SHADOW, top + k + 1, left - 1);
        }
    }

    // A single column: SelectGrid gets k rows and k entries, and pop-ups add GM_ARROWEXIT so that
    // Left and Right leave the menu.
    int position = (initial < 0 || initial > k - 1) ? 0 : initial;
    int mode = (flags & MF_HOTKEYS) ? GM_HOTKEYS : 0;
    const bool popup = flags & (MF_ATCURSOR | MF_BELOWCURSOR);
    if (popup) mode |= GM_ARROWEXIT;
    int result;
    for (;;) {
        result = SelectGrid(mode, k, k, width, top, left, position, style.bar, hotChars, 0);
        // An entry index or Esc ends the loop. Pop-ups also end on Left, Right, PgUp and PgDn, and
        // with MF_FKEYSEXIT on function keys. Any other navigation code, such as Ins or Del, runs
        // the selection again.
        if (!IsNavCode(result) || result == NAV_ESC) break;
        if (popup &&
            (result == NAV_LEFT || result == NAV_RIGHT || result == NAV_PGUP || result == NAV_PGDN))
            break;
        if (popup && (flags & MF_FKEYSEXIT) && IsFunctionKeyNav(result)) break;
        position = result;  // resume where the bar was (the key already took the highlight)
    }

    HighlightPop();
    // The cursor goes back to where it was only under MF_SAVE.
    if (flags & MF_SAVE) {
        if (saved) RestoreRect(saved, saveStart, saveEnd);
        FreePopupBuffer(saved);
        SetCursor(row, col);
    }
    if (cursorWasVisible) ShowCursor();
    return result;
}

// Draws a bar of count cells on bar.row and opens the chosen cell's menu. Returns the menu's
// result, with current set to its cell, or NAV_ESC. A current out of range starts on cell 0, and
// initial is the entry the first menu opens on.
int RunMenuBar(const MenuBar& bar, const MenuBarStyle& style, int& current, int initial) {
    const int row = bar.row, left = bar.left, cellWidth = bar.cellWidth, count = bar.count;
    const MenuDef* menus = bar.menus;
    PutText(row, 0, style.text, bar.text);
    SetCursor(row, 0);
    int cur = (current > count - 1 || current < 0) ? 0 : current;
    int sel = initial;
    while (cur != NAV_ESC) {
        SetCursor(row, left + cellWidth * cur);
        // cur at count or above is a navigation code from the bar selection, not a cell. No menu
        // opens and the bar is asked again; as a position, the code leaves remembered, the bar's
        // last cell, in place.
        if (cur < count) {
            const int tc = CursorCol();
            RecolorAtCursor(cellWidth, style.bar);
            int n = 1;
            // n is the entry count plus one, counting at most 20 entries. With the cursor n rows
            // up, RunMenu's at-cursor placement puts the menu's bottom frame on the row just above
            // the bar, centred on the cell's middle.
            for (int i = 0; i < 20 && menus[cur].entries[i].text[0] != '*'; ++i) ++n;
            SetCursor(row - n, tc + cellWidth / 2);
            sel = RunMenu(menus[cur], MF_HOTKEYS | MF_ATCURSOR | MF_SAVE, 1, style.menu, sel);
            SetCursor(row, tc);
            RecolorAtCursor(cellWidth, style.text);
            if (sel == NAV_ESC) return NAV_ESC;
            // Left and Right move to the neighbouring cell with wrap-around and push back Enter.
            // The bar selection below then returns that cell at once, and its menu opens next.
            if (sel == NAV_LEFT) {
                cur = cur == 0 ? count - 1 : cur - 1;
                PushBackKey(KC_ENTER);
            } else if (sel == NAV_RIGHT) {
                cur = cur + 1 > count - 1 ? 0 : cur + 1;
                PushBackKey(KC_ENTER);
            } else {
                current = cur;
                return sel;
            }
        }
        SetCursor(row, left + cellWidth * cur);
        int pos = cur;
        // The bar is a one-row grid, so Left and Right move between cells with wrap-around and
        // Enter opens the highlighted cell; Esc gives NAV_ESC and ends the loop.
        cur = SelectGrid(GM_GRID, 1, count, cellWidth, row, left, pos, style.bar, nullptr, 0);
        HighlightPop();
    }
    return NAV_ESC;
}

// Together with RestoreSelectionState, this lets a selection that runs inside another leave the
// outer highlight width, colour, level and remembered position as they were.
void SaveSelectionState(SelectionState& out) {
    out.width = HighlightWidth();
    out.attr = HighlightAttr();
    out.position = g_engine.remembered;
    CopyHighlightLevel(out.level);
}

void RestoreSelectionState(const SelectionState& in) {
    SetHighlight(in.width, in.attr);
    g_engine.remembered = in.position;
    RestoreHighlightLevel(in.level);
}

}  // namespace tui
