// The mouse on the screen: while a widget waits for a key it registers the places where a
// click means something (a menu entry, a form field, a list row, a message box) in a
// scope of its own, and the screen layer's key wait turns each mouse record into a key
// through the places of the scopes on top. A click on a key hint of the bottom lines
// ("F1 - Help", "F2:Change Setup", "ESC-Main Menu") is that key wherever it is shown. A
// mouse record that means nothing is dropped; nothing here changes a cell.
//
// A widget opens a HitScope for as long as it waits. A modal scope (a pop-up, a
// function-key handler) hides the places of the scopes below it; an inline scope (a list
// inside a form) adds to them. A click on a place registered with a target arrives as the
// extended key KC_CLICK, and the widget asks its scope which target was clicked.
#pragma once

#include <array>
#include <string_view>

#include "platform/console.h"
#include "tui/screen.h"

namespace tui {

// A key a mouse record may stand for; code 0 is none.
struct HitKey {
    int code = 0;
    bool extended = false;
    bool operator==(const HitKey&) const = default;
};

inline constexpr HitKey kNoKey{};
inline constexpr HitKey kClickKey{KC_CLICK, true};

// One place: cells (row, col) to (row, col + width - 1) and what a click there is.
struct HitRegion {
    int row = 0;
    int col = 0;
    int width = 0;
    HitKey key;
    int owner = 0;    // the scope that registered it
    int target = -1;  // with KC_CLICK: the owner's own number for the place
};

struct HitScopeRecord {
    int firstRegion = 0;
    int id = 0;
    bool modal = false;
    HitKey wheelUp;
    HitKey wheelDown;
};

inline constexpr int kMaxHitRegions = 128;
inline constexpr int kMaxHitScopes = 16;

// The places of the widgets that wait, oldest scope first.
struct HitMap {
    std::array<HitRegion, kMaxHitRegions> regions{};
    int regionCount = 0;
    std::array<HitScopeRecord, kMaxHitScopes> scopes{};
    int scopeCount = 0;
};

// What a mouse record stands for: a key (code 0: nothing) and, for KC_CLICK, the scope and
// its place that were clicked.
struct MouseKey {
    HitKey key;
    int owner = 0;
    int target = -1;
    bool operator==(const MouseKey&) const = default;
};

// The key for mouse record m on a screen of rows 0 to lastRow with these cells:
//   - outside the screen: nothing;
//   - a click: the newest place under it among the scopes down to the topmost modal one,
//     else the key hint under it on the last two rows, else nothing;
//   - the wheel: the wheel key of the newest of those scopes that has one; with no scope
//     at all, wheel down is PgDn (the key that goes on through a table or a help page).
MouseKey MouseToKey(const platform::MouseReport& m, const HitMap& map, const Cell* cells,
                    int lastRow);

// The key of the key hint that covers column col of a screen row's text, or kNoKey. A
// hint is a key name (F1 to F10, ESC) at the start of a word, ":" or "-" with at most one
// blank on each side, and a label running to two blanks in a row or the next hint.
HitKey KeyHintAt(std::string_view row, int col);

// The screen layer's map, for its key wait and for tests.
const HitMap& CurrentHitMap();
void ResetHitMap();
// Notes what the last mouse record stood for, for ClickTarget.
void NoteClick(const MouseKey& key);
// The place of scope `owner` that the last click chose, or -1 when it was not for it.
int ClickTarget(int owner);

class HitScope {
  public:
    enum Kind { Inline, Modal };
    explicit HitScope(Kind kind);
    ~HitScope();
    HitScope(const HitScope&) = delete;
    HitScope& operator=(const HitScope&) = delete;

    // A place where a click is the key.
    void add(int row, int col, int width, HitKey key);
    // A place of the widget's own: a click there is KC_CLICK, and clicked() tells target.
    void addPlace(int row, int col, int width, int target);
    void setWheel(HitKey up, HitKey down);
    int id() const { return id_; }
    int clicked() const { return ClickTarget(id_); }

  private:
    void push(int row, int col, int width, HitKey key, int target);
    int index_ = -1;  // -1 when the scope table was full
    int id_ = 0;
};

}  // namespace tui
