// Scrolling record lists: an editor for a variable-length chain of small records shown in
// a fixed window of screen rows, used as a custom field of a data-entry form. The list
// grows at its end when the user moves down from a filled last row and shrinks with Del.
//
// An entry is a plain record whose first member is a ListLink; its edited fields follow,
// one per ListColumn, at the offsets the columns give:
//
//   struct Entry { tui::ListLink link; double amount; char source[14]; };
//   static const tui::ListColumn kColumns[] = {
//       {11, 7, 11, 2, tui::FT_AMOUNT, offsetof(Entry, amount)},
//       {11, 27, 12, 0, tui::FT_TEXT, offsetof(Entry, source)},
//       {-1}};
//   tui::ListLink* first = ...;  // the caller owns the chain
//   int key = tui::RecordList({.first = &first, .columns = kColumns, ...});
#pragma once

#include <cstddef>
#include <cstdint>

#include "tui/forms.h"

namespace tui {

// The two links every entry starts with.
struct ListLink {
    ListLink* next = nullptr;
    ListLink* prev = nullptr;
};

// One column of a list. kind is FT_NUMBER, FT_AMOUNT, FT_PERCENT (a real field), FT_PICK
// (a 16-bit index into the compounding list) or FT_TEXT (a buffer of width + 2 bytes).
// A table of columns ends with a row of -1.
struct ListColumn {
    int16_t row;       // screen row of the first visible list row (the same in every column)
    int16_t col;       // screen column of the field's first cell
    int16_t width;     // digits before the point for numbers, characters for text
    int16_t decimals;  // digits after the point; 0 for choice and text
    int16_t kind;
    uint16_t offset;  // where the column's field lies in an entry
};

// Cells a column's value covers: width + decimals, plus one for the point when decimals
// is not 0. A percentage shows its "%" in the cell after them.
int ListColumnWidth(const ListColumn& column);

// The field of a column in an entry.
double* ListReal(ListLink* entry, const ListColumn& column);
int16_t* ListIndex(ListLink* entry, const ListColumn& column);
char* ListText(ListLink* entry, const ListColumn& column);

// ---- Chains -----------------------------------------------------------------------------

// A new entry of entrySize bytes, all data cleared, or null when memory cannot be had.
ListLink* NewListEntry(size_t entrySize);
// Appends a new cleared entry after the last entry of the chain (first may be null: the
// entry then becomes the first). Returns it, or null when memory cannot be had.
ListLink* AppendListEntry(ListLink*& first, size_t entrySize);
// Releases every entry of the chain; first becomes null.
void FreeListChain(ListLink*& first);
// Clears an entry's data (everything after its links).
void ClearListEntry(ListLink* entry, size_t entrySize);
int ListLength(const ListLink* first);
ListLink* LastListEntry(ListLink* first);
// Test hook: make the next entry allocations fail.
void SetListAllocationFails(bool fail);

// The text of "Out of System Memory ", shown in the standard error box.
extern const char* const kOutOfMemoryLines[];

// ---- The editor -------------------------------------------------------------------------

// Draws the visible rows of a list from its top entry (and recomputes whatever the page
// derives from the list).
using ListRedraw = void (*)(ListLink* top);

// How the list is entered: from the previous form field or from the next one.
enum ListDirection : int { LIST_FORWARD = 0, LIST_BACKWARD = 1 };

struct RecordListCall {
    ListLink** first = nullptr;  // the caller's first-entry reference
    const ListColumn* columns = nullptr;
    int visibleRows = 3;
    int direction = LIST_FORWARD;
    ListRedraw redraw = nullptr;
    size_t entrySize = 0;
    int editableColumns = 0;
    FormColors colors;                 // valueInput, outputValues and the pick list's colours
    const FormHooks* hooks = nullptr;  // number and money texts, the compounding list
    // When given, the list ends (with NAV_RIGHT) as soon as the value turns nonzero: a
    // function-key handler that must not run inside the list sets it, and pushes back a
    // key that ends any edit under way.
    const int* endRequest = nullptr;
};

// Shows a column's value of an entry on a screen row, in the output values colour: money
// and numbers right-aligned in the column's cells (a percentage with "%" after them), the
// choice's name, the text. The cells are not cleared first.
void ShowListValue(ListLink* entry, const ListColumn& column, int row, const RecordListCall& call);

// Edits one list from entry to the key that leaves it: NAV_LEFT (to the previous form
// field), NAV_RIGHT (to the next one, or at the caller's end request), NAV_PGUP, NAV_PGDN
// or NAV_ESC, or KC_CLICK for a click on a place of the form around the list (the form
// then goes there). A click on a row of the list makes that entry and column current. The
// chain must hold at least one entry.
int RecordList(const RecordListCall& call);

}  // namespace tui
