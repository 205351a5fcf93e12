/*
 * Keeps one program-wide stack of click scopes and their places in g_hits and turns mouse records
 * into keys. Each HitScope pushes a scope record that remembers where its places begin in the
 * region array, and it adds places only while it is the newest scope. Destroying a scope cuts both
 * arrays back to it, which also drops every newer scope. MouseToKey searches places from the
 * newest down to the topmost modal scope, then reads key hints from the bottom rows' text.
 * NoteClick and ClickTarget carry the clicked place's target from the key wait to the widget.
 */
#include "tui/hit_map.h"

#include <cctype>

namespace tui {

namespace {

// Scope ids start at 1 and rise until ResetHitMap; id 0 is left for a scope that got no record,
// and ClickTarget never matches owner 0.
struct HitState {
    HitMap map;
    int nextId = 1;
    int clickOwner = 0;
    int clickTarget = -1;
};
HitState g_hits;

// The index of the lowest scope whose places can be clicked: the topmost modal scope.
int LowestVisibleScope(const HitMap& map) {
    // Walks down from the newest scope and stops at the first modal one. With no modal scope this
    // is 0, and with no scope at all the -1 becomes 0.
    int s = map.scopeCount - 1;
    while (s > 0 && !map.scopes[s].modal) --s;
    return s < 0 ? 0 : s;
}

HitKey KeyName(std::string_view row, size_t at, size_t& length) {
    // F10 is tried before F1, otherwise the text F10 would match F1 with length 2. Function keys
    // come back extended as KC_F1 + n - 1; ESC or Esc is the plain Esc key.
    static constexpr std::string_view kFunction[] = {"F10", "F1", "F2", "F3", "F4",
                                                     "F5",  "F6", "F7", "F8", "F9"};
    for (std::string_view name : kFunction) {
        if (row.substr(at, name.size()) != name) continue;
        length = name.size();
        const int n = name == "F10" ? 10 : name[1] - '0';
        return {KC_F1 + n - 1, true};
    }
    if (row.substr(at, 3) == "ESC" || row.substr(at, 3) == "Esc") {
        length = 3;
        return {KC_ESC, false};
    }
    return kNoKey;
}

// The hint that starts at `at`: its key, and in `end` the column after its label.
HitKey HintAt(std::string_view row, size_t at, size_t& end) {
    // A hint starts only at the row's start or after a blank, so F1 inside a word is not one.
    if (at > 0 && row[at - 1] != ' ') return kNoKey;
    size_t length = 0;
    const HitKey key = KeyName(row, at, length);
    if (key == kNoKey) return kNoKey;
    size_t i = at + length;
    // Example: in "F1 - Help  F2:Change" the name ends at 2, the blank and dash bring i to 4, and
    // the next blank brings it to 5, where H starts the label.
    if (i < row.size() && row[i] == ' ') ++i;
    if (i >= row.size() || (row[i] != ':' && row[i] != '-')) return kNoKey;
    ++i;
    if (i < row.size() && row[i] == ' ') ++i;
    if (i >= row.size() || !std::isalnum(static_cast<unsigned char>(row[i]))) return kNoKey;
    size_t dummy = 0;
    // The label ends before a blank followed by another blank or the row's end, or where another
    // hint begins. In the example it stops at 9, so columns 0 to 8 belong to F1.
    while (i < row.size() && !(row[i] == ' ' && (i + 1 >= row.size() || row[i + 1] == ' ')) &&
           !(i > at && HintAt(row, i, dummy) != kNoKey))
        ++i;
    end = i;
    return key;
}

}  // namespace

HitKey KeyHintAt(std::string_view row, int col) {
    if (col < 0 || static_cast<size_t>(col) >= row.size()) return kNoKey;
    // Scans hints from the left up to col. A hint that ends at or before col is skipped whole,
    // because at jumps to its end, so words inside a label are never taken as hint starts.
    for (size_t at = 0; at <= static_cast<size_t>(col); ++at) {
        size_t end = 0;
        const HitKey key = HintAt(row, at, end);
        if (key == kNoKey) continue;
        if (static_cast<size_t>(col) < end) return key;
        at = end - 1;
    }
    return kNoKey;
}

MouseKey MouseToKey(const platform::MouseReport& m, const HitMap& map, const Cell* cells,
                    int lastRow) {
    if (m.kind == platform::MouseReport::None) return {};
    if (m.row < 0 || m.row > lastRow || m.col < 0 || m.col >= kCols) return {};
    const int lowest = LowestVisibleScope(map);
    if (m.kind != platform::MouseReport::Click) {
        const bool up = m.kind == platform::MouseReport::WheelUp;
        // The wheel goes to the newest visible scope that set wheel keys. With no scope at all,
        // wheel down is the extended PgDn and wheel up is nothing.
        for (int s = map.scopeCount - 1; s >= lowest; --s) {
            const HitKey key = up ? map.scopes[s].wheelUp : map.scopes[s].wheelDown;
            if (key != kNoKey) return {key};
        }
        if (map.scopeCount == 0 && !up) return {HitKey{KC_PGDN, true}};
        return {};
    }
    // With no scopes, every region from 0 is searched. Otherwise only places from the topmost
    // modal scope on are searched, newest first, so a newer place wins over an older one under it.
    const int first = map.scopeCount > 0 ? map.scopes[lowest].firstRegion : 0;
    for (int i = map.regionCount - 1; i >= first; --i) {
        const HitRegion& r = map.regions[i];
        if (m.row == r.row && m.col >= r.col && m.col < r.col + r.width)
            return {r.key, r.owner, r.target};
    }
    // Key hints are read only from rows lastRow - 1 and lastRow and only when cells are given;
    // each cell's character is narrowed to a char to form the row text.
    if (cells == nullptr || m.row < lastRow - 1) return {};
    char text[kCols];
    for (int c = 0; c < kCols; ++c) text[c] = static_cast<char>(cells[m.row * kCols + c].ch);
    return {KeyHintAt(std::string_view(text, kCols), m.col)};
}

const HitMap& CurrentHitMap() {
    return g_hits.map;
}

void ResetHitMap() {
    // The id counter is reset as well, so ids start again at 1.
    g_hits = HitState{};
}

void NoteClick(const MouseKey& key) {
    g_hits.clickOwner = key.owner;
    g_hits.clickTarget = key.target;
}

int ClickTarget(int owner) {
    return owner != 0 && owner == g_hits.clickOwner ? g_hits.clickTarget : -1;
}

HitScope::HitScope(Kind kind) {
    HitMap& map = g_hits.map;
    // When the table is full the scope stays unregistered with index_ -1 and id 0, so its places,
    // wheel keys and clicked() do nothing.
    if (map.scopeCount >= kMaxHitScopes) return;
    index_ = map.scopeCount++;
    id_ = g_hits.nextId++;
    // firstRegion is the current region count: this scope's places begin there, and the destructor
    // cuts back to it.
    map.scopes[index_] = HitScopeRecord{map.regionCount, id_, kind == Modal, kNoKey, kNoKey};
}

HitScope::~HitScope() {
    HitMap& map = g_hits.map;
    if (index_ < 0 || index_ >= map.scopeCount) return;
    // When an older scope has already cut below index_, the check above makes this a no-op.
    map.regionCount = map.scopes[index_].firstRegion;
    map.scopeCount = index_;
}

void HitScope::push(int row, int col, int width, HitKey key, int target) {
    HitMap& map = g_hits.map;
    // Places go to the newest scope only, so each scope's places stay together.
    if (index_ < 0 || index_ != map.scopeCount - 1 || map.regionCount >= kMaxHitRegions) return;
    // Empty places and kNoKey are dropped, since code 0 means nothing to MouseToKey.
    if (width <= 0 || key == kNoKey) return;
    map.regions[map.regionCount++] = HitRegion{row, col, width, key, id_, target};
}

void HitScope::add(int row, int col, int width, HitKey key) {
    push(row, col, width, key, -1);
}

void HitScope::addPlace(int row, int col, int width, int target) {
    push(row, col, width, kClickKey, target);
}

void HitScope::setWheel(HitKey up, HitKey down) {
    if (index_ < 0 || index_ >= g_hits.map.scopeCount) return;
    g_hits.map.scopes[index_].wheelUp = up;
    g_hits.map.scopes[index_].wheelDown = down;
}

}  // namespace tui
