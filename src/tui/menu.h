// Menus and selection bars: the selection-bar engine over a grid of cells, framed
// vertical menus and the one-row menu bar with pop-ups above it.
#pragma once

#include <cstdint>

#include "tui/screen.h"

namespace tui {

// Navigation results; entry numbers are always below 2000.
enum NavCode : int {
    NAV_PGUP = 2000,
    NAV_PGDN = 2001,
    NAV_ESC = 2002,
    NAV_F1 = 2004,  // F1..F10 -> 2004..2013
    NAV_F10 = 2013,
    NAV_INS = 2016,
    NAV_DEL = 2017,
    NAV_LEFT = 2019,
    NAV_RIGHT = 2020,
    NAV_UP = 2021,
    NAV_DOWN = 2022,
    NAV_ALT = 2023,
};

// One menu entry: the position of its hot-key character within the text, and the text.
struct MenuEntry {
    int hotKeyPos;
    const char* text;
};

// A menu: its title and its entries, ended by an entry whose text begins with '*'.
struct MenuDef {
    const char* title;
    const MenuEntry* entries;
};

int MenuEntryCount(const MenuDef& menu);

// True for a NavCode, false for an entry number.
constexpr bool IsNavCode(int code) {
    return code >= NAV_PGUP;
}
// True for the NavCodes of F1 to F10.
constexpr bool IsFunctionKeyNav(int code) {
    return code >= NAV_F1 && code <= NAV_F10;
}

enum MenuFlags : int {
    MF_CLEAR = 0x01,
    MF_SAVE = 0x02,
    MF_PATHLINE = 0x04,
    MF_ATCURSOR = 0x08,
    MF_SHADOW = 0x10,
    MF_HOTKEYS = 0x20,
    MF_BELOWCURSOR = 0x40,
    MF_FKEYSEXIT = 0x80,
};

enum GridMode : int {
    GM_GRID = 0x02,
    GM_ARROWEXIT = 0x04,
    GM_HOTKEYS = 0x08,
    GM_EDGEEXIT = 0x10,
    GM_SCROLLBAR = 0x40,
};

// Puts the engine's shared state (remembered position) back to its start.
void ResetSelectionState();
int RememberedPosition();

// hotKeys: index p + 1 holds entry p's hot-key character (may be null).
int SelectGrid(int mode, int rows, int count, int cellWidth, int top, int left, int& position,
               uint8_t highlightAttr, const uint8_t* hotKeys, int thumb);

// How a menu looks: the colours of its frame (and title), its entries and its selection
// bar, its FrameStyle, and the colour MF_CLEAR clears the screen with.
struct MenuStyle {
    uint8_t frame = ATTR_NORMAL;
    uint8_t text = ATTR_NORMAL;
    uint8_t bar = ATTR_INVERSE;
    int frameStyle = FRAME_SINGLE;
    uint8_t clear = ATTR_NORMAL;
};

// A framed vertical menu: drawn when draw is non-zero, then run with the selection bar
// from entry initial. Returns the chosen entry, a NavCode, or -1 when the hot-key table
// could not be allocated.
int RunMenu(const MenuDef& menu, int flags, int draw, const MenuStyle& style, int initial);

// A one-row menu bar: text written on row, count titles of cellWidth cells from column
// left, title i opening menus[i] as a pop-up above it.
struct MenuBar {
    const char* text = "";
    int row = 24;
    int left = 0;
    int cellWidth = 1;
    int count = 0;
    const MenuDef* menus = nullptr;
};

// The bar's own colours (its text and the highlighted title) and the style of the pop-ups.
struct MenuBarStyle {
    uint8_t text = ATTR_INVERSE;
    uint8_t bar = ATTR_NORMAL;
    MenuStyle menu;
};

// Runs the bar from title current (entry initial of its pop-up). Returns the entry chosen
// in a pop-up (current then names its title) or NAV_ESC.
int RunMenuBar(const MenuBar& bar, const MenuBarStyle& style, int& current, int initial);

// What a function-key handler saves before running menus of its own inside another
// menu's key wait, and puts back afterwards.
struct SelectionState {
    int width = 0;
    uint8_t attr = 0;
    int position = 0;
    HighlightLevelCopy level;
};
void SaveSelectionState(SelectionState& out);
void RestoreSelectionState(const SelectionState& in);

// Test hook: make RunMenu's hot-key table allocation fail.
void SetMenuAllocationFails(bool fail);

}  // namespace tui
