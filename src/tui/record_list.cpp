/*
 * Edits a chain of caller-owned records in place: entries come from calloc, are linked through
 * their leading ListLink, and their fields are reached by byte offsets taken from the column
 * table. RecordList keeps a ListState that tracks the current entry, the top visible entry, the
 * screen row and the column. Each pass of its loop redraws if needed and highlights the field. It
 * then reads a key, or opens the pick list for a choice column. A digit or letter starts the
 * matching column editor, which hands back the key that ended it as a ListKey. Navigation then
 * moves current, top and row together or returns a NavCode to the form.
 */
#include "tui/record_list.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tui/editors.h"
#include "tui/hit_map.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/value_text.h"

namespace tui {

namespace {

// While set, NewListEntry returns null, so every AppendListEntry fails as well.
bool g_allocationFails = false;

constexpr uint8_t kBlinkBit = 0x80;
// The choice column's pick list: opened at the cursor, which EditChoiceColumn sets just below the
// field, with the screen under it saved.
constexpr int kPickFlags = MF_HOTKEYS | MF_SHADOW | MF_ATCURSOR | MF_SAVE;

// The key the list acts on next: read from the keyboard (extended or not) or made by an
// edit, which counts as a navigation key.
struct ListKey {
    int code = 0;
    bool nav = false;
    // is() matches only extended keys and plain() only ordinary ones, so the same code can mean
    // two different things.
    bool is(int c) const { return nav && code == c; }
    bool plain(int c) const { return !nav && code == c; }
};

// The working state of one call.
struct ListState {
    const RecordListCall& call;
    ListLink* current = nullptr;
    ListLink* top = nullptr;
    int column = 0;
    // Kept so that row - firstRow() equals the number of links from top to current, and stays
    // between firstRow() and lastRow().
    int row = 0;
    // Starts true so the first pass of the loop draws the list.
    bool redrawPending = true;

    const ListColumn& col() const { return call.columns[column]; }
    // Column 0's row serves for every column, since all columns share the first visible row.
    int firstRow() const { return call.columns[0].row; }
    int lastRow() const { return firstRow() + call.visibleRows - 1; }
    // Only the first editableColumns columns are ever visited, even when the table holds more.
    int lastColumn() const { return call.editableColumns - 1; }
    void redrawIfPending() {
        // The flag is cleared even when no redraw hook was given.
        if (redrawPending && call.redraw) call.redraw(top);
        redrawPending = false;
    }
};

bool IsNumberKind(int kind) {
    return kind == FT_NUMBER || kind == FT_AMOUNT || kind == FT_PERCENT;
}

// The places of the list: every editable field of every visible row; place v * columns + c
// is column c of visible row v.
void AddListPlaces(HitScope& places, const ListState& s) {
    const int columns = s.call.editableColumns;
    for (int v = 0; v < s.call.visibleRows; ++v) {
        for (int c = 0; c < columns; ++c) {
            const ListColumn& column = s.call.columns[c];
            // A percentage takes one more cell for its "%", and a zero-width column still gets one
            // cell.
            const int width = ListColumnWidth(column) + (column.kind == FT_PERCENT ? 1 : 0);
            places.addPlace(s.firstRow() + v, column.col, width > 0 ? width : 1, v * columns + c);
        }
    }
}

// A click on place t of the list: its row's entry and its column become current. False
// when the row shows no entry.
bool SelectClicked(ListState& s, int t) {
    const int columns = s.call.editableColumns;
    // With 3 columns, place 5 is visible row 5 / 3 = 1 and column 5 % 3 = 2.
    if (t < 0 || columns <= 0) return false;
    ListLink* entry = s.top;
    for (int v = t / columns; v > 0 && entry; --v) entry = entry->next;
    // The walk from top runs out on a visible row below the last entry.
    if (!entry) return false;
    s.current = entry;
    s.row = s.firstRow() + t / columns;
    s.column = t % columns;
    return true;
}

// A number column's edit, started by the digit typed.
ListKey EditNumberColumn(ListState& s, int digit) {
    const ListColumn& c = s.col();
    const FormColors& colors = s.call.colors;
    // The digit is pushed back so the number editor takes it as its first keystroke.
    PushBackKey(digit);
    SetCursor(s.row, c.col);
    int exit = 0;
    const double v = EditNumber(c.width, colors.valueInput | kBlinkBit, true, exit, c.decimals);
    // ShowListValue does not clear cells, so the old digits are wiped first.
    ClearValueCells(s.row, c.col, ListColumnWidth(c), colors.outputValues);
    // Esc keeps the stored value; any other exit stores the edited number.
    if (!(exit & EX_ESC)) *ListReal(s.current, c) = v;
    ShowListValue(s.current, c, s.row, s.call);
    s.redrawPending = true;
    if (exit & EX_LEFT) return {KC_LEFT, true};
    if (exit & EX_RIGHT) return {KC_RIGHT, true};
    // Every other exit acts like Enter, moving to the next column.
    return {KC_ENTER, false};
}

// A choice column: the compounding pick list below the field.
ListKey EditChoiceColumn(ListState& s) {
    const ListColumn& c = s.col();
    const FormColors& colors = s.call.colors;
    const MenuDef* list = s.call.hooks ? s.call.hooks->compounding.list : nullptr;
    // Without a compounding list the column is passed over as if Right were pressed.
    if (!list) return {KC_RIGHT, true};
    int16_t* index = ListIndex(s.current, c);
    SetCursor(s.row + 1, c.col + 4);
    const MenuStyle style{.frame = colors.submenuFrame,
                          .text = colors.submenuText,
                          .bar = colors.submenuBar,
                          .frameStyle = FRAME_SINGLE,
                          .clear = colors.outputBackground};
    const int r = RunMenu(*list, kPickFlags, 1, style, *index);
    // Entry numbers lie below NAV_PGUP; the chosen one is stored as the 16-bit index.
    if (r >= 0 && r < NAV_PGUP) {
        *index = static_cast<int16_t>(r);
        ShowListValue(s.current, c, s.row, s.call);
        return {KC_ENTER, false};
    }
    switch (r) {
        case NAV_PGUP:
            return {KC_PGUP, true};
        case NAV_PGDN:
            return {KC_PGDN, true};
        case NAV_ESC:
            // Returned as a plain Esc, which RecordList turns into NAV_RIGHT because readEsc stays
            // false.
            return {KC_ESC, false};
        case NAV_LEFT:
            return {KC_LEFT, true};
        case NAV_RIGHT:
            return {KC_RIGHT, true};
        default:
            // Other results, such as -1 or a function key, give an empty key; the loop ignores it
            // and opens the pick list again.
            return {};
    }
}

// A text column's edit, started by the letter or digit typed.
ListKey EditTextColumn(ListState& s, int first) {
    const ListColumn& c = s.col();
    char* text = ListText(s.current, c);
    // Esc gives the text that stood before back rather than an emptied source.
    const std::string old = text;
    PushBackKey(first);
    SetCursor(s.row, c.col);
    int exitCode = 0;
    const int r = EditText(text, c.width, s.call.colors.valueInput, ET_ARROWS, exitCode);
    // Copying the terminator too; old came from this buffer, so it fits.
    if (r < 0) std::memcpy(text, old.c_str(), old.size() + 1);
    ClearValueCells(s.row, c.col, ListColumnWidth(c), s.call.colors.outputValues);
    ShowListValue(s.current, c, s.row, s.call);
    if (r < 0) return {KC_ESC, false};
    switch (exitCode) {
        case NAV_LEFT:
            return {KC_LEFT, true};
        case NAV_RIGHT:
            return {KC_RIGHT, true};
        case NAV_UP:
            return {KC_UP, true};
        case NAV_DOWN:
            return {KC_DOWN, true};
        default:
            return {KC_ENTER, false};
    }
}

// Removes the current entry. When it is the only entry it is cleared, not freed, so the chain
// never becomes empty.
void DeleteCurrent(ListState& s) {
    ListLink* e = s.current;
    ListLink*& first = *s.call.first;
    if (!e->prev && !e->next) {
        ClearListEntry(e, s.call.entrySize);
    } else if (!e->prev) {
        // The head moves on; current and top take the next entry and the row stays.
        first = e->next;
        first->prev = nullptr;
        s.current = s.top = first;
        std::free(e);
    } else if (!e->next) {
        if (e == s.top) s.top = e->prev;
        s.current = e->prev;
        s.current->next = nullptr;
        // At the first row, top has already stepped back with current, so the row stays.
        if (s.row != s.firstRow()) --s.row;
        std::free(e);
    } else {
        e->prev->next = e->next;
        e->next->prev = e->prev;
        // The next entry slides up into the same screen row.
        s.current = e->next;
        if (e == s.top) s.top = e->next;
        std::free(e);
    }
    s.redrawPending = true;
}

}  // namespace

// Ends with the "*" line that MessageBox needs.
const char* const kOutOfMemoryLines[] = {"Out of System Memory ", "*"};

int ListColumnWidth(const ListColumn& column) {
    // Example: width 7 and decimals 2 give 7 + 2 + 1 = 10 cells.
    return column.width + column.decimals + (column.decimals != 0 ? 1 : 0);
}

double* ListReal(ListLink* entry, const ListColumn& column) {
    // offset counts bytes from the start of the entry, links included; the column's kind must
    // match the field's real type.
    return reinterpret_cast<double*>(reinterpret_cast<char*>(entry) + column.offset);
}
int16_t* ListIndex(ListLink* entry, const ListColumn& column) {
    return reinterpret_cast<int16_t*>(reinterpret_cast<char*>(entry) + column.offset);
}
char* ListText(ListLink* entry, const ListColumn& column) {
    return reinterpret_cast<char*>(entry) + column.offset;
}

// ---- Chains -----------------------------------------------------------------------------

ListLink* NewListEntry(size_t entrySize) {
    // A size smaller than the links is refused with null.
    if (g_allocationFails || entrySize < sizeof(ListLink)) return nullptr;
    // Entries are plain records of reals, indexes and text buffers: all bits zero is an
    // entry with every field cleared and no links.
    return static_cast<ListLink*>(std::calloc(1, entrySize));
}

ListLink* AppendListEntry(ListLink*& first, size_t entrySize) {
    ListLink* entry = NewListEntry(entrySize);
    if (!entry) return nullptr;
    // Walks the whole chain, so each append costs its length.
    ListLink* last = LastListEntry(first);
    if (last) {
        last->next = entry;
        entry->prev = last;
    } else {
        first = entry;
    }
    return entry;
}

void FreeListChain(ListLink*& first) {
    while (first) {
        ListLink* next = first->next;
        std::free(first);
        first = next;
    }
}

void ClearListEntry(ListLink* entry, size_t entrySize) {
    // The links are kept so the entry stays in its chain.
    if (entrySize > sizeof(ListLink))
        std::memset(reinterpret_cast<char*>(entry) + sizeof(ListLink), 0,
                    entrySize - sizeof(ListLink));
}

int ListLength(const ListLink* first) {
    int n = 0;
    for (; first; first = first->next) ++n;
    return n;
}

ListLink* LastListEntry(ListLink* first) {
    if (!first) return nullptr;
    while (first->next) first = first->next;
    return first;
}

void SetListAllocationFails(bool fail) {
    g_allocationFails = fail;
}

// ---- The editor -------------------------------------------------------------------------

void ShowListValue(ListLink* entry, const ListColumn& column, int row, const RecordListCall& call) {
    const uint8_t attr = call.colors.outputValues;
    const int width = ListColumnWidth(column);
    // The last cell of the value: column 7 with 10 cells ends at column 16.
    const int end = column.col + width - 1;
    switch (column.kind) {
        case FT_AMOUNT:
            PutValueEndingAt(row, end, attr, HookAmountText(call.hooks, *ListReal(entry, column)));
            break;
        case FT_NUMBER:
        case FT_PERCENT:
            PutValueEndingAt(row, end, attr,
                             HookNumberText(call.hooks, *ListReal(entry, column), column.decimals));
            // The "%" is written only when its cell is still on the screen.
            if (column.kind == FT_PERCENT && column.col + width < kCols)
                PutText(row, column.col + width, attr, "%");
            break;
        case FT_PICK: {
            const MenuDef* list = call.hooks ? call.hooks->compounding.list : nullptr;
            const int index = *ListIndex(entry, column);
            // An index outside the list shows nothing.
            if (list && index >= 0 && index < MenuEntryCount(*list))
                PutText(row, column.col, attr, list->entries[index].text);
            break;
        }
        case FT_TEXT:
            PutText(row, column.col, attr, ListText(entry, column));
            break;
        default:
            break;
    }
}

int RecordList(const RecordListCall& call) {
    ListState s{call};
    // *call.first must not be null: the loop below dereferences current.
    s.top = s.current = *call.first;
    s.row = s.firstRow();
    // Example: with 3 visible rows and 5 entries, current ends on the fifth entry at lastRow() and
    // top on the third.
    if (call.direction == LIST_BACKWARD) {
        // The last entry on the bottom visible row, or higher in a short list.
        s.column = s.lastColumn();
        while (s.current->next) {
            s.current = s.current->next;
            if (s.row < s.lastRow())
                ++s.row;
            else
                s.top = s.top->next;
        }
    }

    // Places cover every visible row whether or not it shows an entry; SelectClicked rejects the
    // empty ones.
    HitScope places(HitScope::Inline);
    AddListPlaces(places, s);
    for (;;) {
        s.redrawIfPending();
        // Checked before every key wait, so a request set by a handler during an edit ends the
        // list on the next pass.
        if (call.endRequest && *call.endRequest != 0) return NAV_RIGHT;
        const ListColumn& c = s.col();
        const int width = ListColumnWidth(c);
        SetCursor(s.row, c.col);
        // The field is highlighted while the key is awaited and put back to the output colour
        // after the edit.
        RecolorAtCursor(width, call.colors.valueInput);

        ListKey key;
        bool readEsc = false;
        // A choice column reads no key itself; the pick list reads the keys.
        if (c.kind != FT_PICK) {
            bool extended = false;
            key.code = ReadKey(KF_ANY | KF_CURSOR, &extended);
            key.nav = extended;
            readEsc = key.plain(KC_ESC);
        }
        if (c.kind == FT_PICK) {
            key = EditChoiceColumn(s);
        } else if (!key.nav && IsNumberKind(c.kind) && key.code >= '0' && key.code <= '9') {
            key = EditNumberColumn(s, key.code);
            // Leaving an amount field to the left leaves the list, the same as at the navigation
            // step below.
            if (key.is(KC_LEFT) && c.kind == FT_AMOUNT) {
                s.redrawIfPending();
                return NAV_LEFT;
            }
        } else if (!key.nav && c.kind == FT_TEXT && key.code < 256 &&
                   std::isalnum(static_cast<unsigned char>(key.code))) {
            key = EditTextColumn(s, key.code);
        }
        // The key is dropped so the pushed-back click is read on the next pass.
        if (ClickPushedBack()) key = {};  // the click that ended the edit is the next key

        Recolor(width, call.colors.outputValues, s.row, c.col);
        if (key.is(KC_UP)) {
            // Up from the first entry leaves for the previous form field.
            if (!s.current->prev) {
                s.redrawIfPending();
                return NAV_LEFT;
            }
            s.current = s.current->prev;
            if (s.row == s.firstRow())
                s.top = s.current;
            else
                --s.row;
            s.redrawPending = true;
        } else if (key.is(KC_DOWN)) {
            // Column 0 is read as a real here. A zero value stops the list from growing past this
            // entry, and Down then leaves with NAV_PGDN.
            if (*ListReal(s.current, call.columns[0]) == 0.0) {
                s.redrawIfPending();
                return NAV_PGDN;
            }
            ListLink* next = s.current->next;
            if (!next) next = AppendListEntry(*call.first, call.entrySize);
            if (!next) {
                // On failure the error box is shown and current stays where it was.
                MessageBox(kOutOfMemoryLines, MSG_ERROR);
                continue;
            }
            s.current = next;
            if (s.row == s.lastRow())
                s.top = s.top->next;
            else
                ++s.row;
            s.redrawPending = true;
        } else if (key.is(KC_PGUP) || key.is(KC_PGDN)) {
            s.redrawIfPending();
            return key.code == KC_PGUP ? NAV_PGUP : NAV_PGDN;
        } else if (key.is(KC_LEFT) || key.is(KC_SHIFT_TAB)) {
            if (c.kind == FT_AMOUNT) {
                s.redrawIfPending();
                return NAV_LEFT;
            }
            // Left wraps from the first column to the last without changing the entry.
            s.column = s.column == 0 ? s.lastColumn() : s.column - 1;
        } else if (key.is(KC_RIGHT)) {
            if (s.column == s.lastColumn()) {
                s.redrawIfPending();
                return NAV_RIGHT;
            }
            ++s.column;
        } else if (key.plain(KC_TAB) || key.plain(KC_ENTER)) {
            // Tab or Enter on the last column goes back to column 0 of the same entry.
            if (s.column == s.lastColumn()) {
                s.column = 0;
                s.redrawPending = true;
            } else {
                ++s.column;
            }
        } else if (key.is(KC_DEL)) {
            DeleteCurrent(s);
        } else if (key.is(KC_CLICK) && !SelectClicked(s, places.clicked())) {
            if (places.clicked() < 0) {
                // A click on the form around the list: the form goes there.
                s.redrawIfPending();
                return KC_CLICK;
            }
        } else if (key.plain(KC_ESC)) {
            s.redrawIfPending();
            // Esc at the list's own prompt leaves the form; from inside an edit or the
            // pick list it only leaves the list, toward the next field.
            return readEsc ? NAV_ESC : NAV_RIGHT;
        }
        // Any other key is ignored.
    }
}

}  // namespace tui
