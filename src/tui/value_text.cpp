#include "tui/value_text.h"

#include <algorithm>
#include <array>

#include "tui/screen.h"

namespace tui {

namespace {

// One value text on the screen: its cells as written and what they held before.
struct ValueText {
    bool used = false;
    int row = 0;
    int col = 0;
    int length = 0;
    std::array<int, kCols> written{};  // GetCell form: attr * 256 + ch
    std::array<int, kCols> under{};
};

struct ValueTextState {
    std::array<ValueText, 32> texts;
    size_t next = 0;  // the slot a new text takes when all are used
};
ValueTextState g_values;

bool Overlaps(const ValueText& t, int row, int col, int n) {
    return t.used && t.row == row && t.col < col + n && col < t.col + t.length;
}

// Gives back the cells of every remembered text on row that overlaps [col, col + n), where
// they still show that text (a cell written over since keeps what it shows now).
void GiveBack(int row, int col, int n) {
    for (ValueText& t : g_values.texts) {
        if (!Overlaps(t, row, col, n)) continue;
        for (int i = 0; i < t.length; ++i) {
            if (GetCell(t.row, t.col + i) != t.written[i]) continue;
            const int before = t.under[i];
            PutCell(t.row, t.col + i, static_cast<uint8_t>(before >> 8),
                    static_cast<uint8_t>(before & 0xFF));
        }
        t.used = false;
    }
}

}  // namespace

void PutValueEndingAt(int row, int end, uint8_t attr, const std::string& text) {
    if (row < 0 || end < 0 || end >= kCols || text.empty()) return;
    const int start = std::max(0, end - static_cast<int>(text.size()) + 1);
    const int length = end - start + 1;
    GiveBack(row, start, length);

    size_t slot = 0;
    while (slot < g_values.texts.size() && g_values.texts[slot].used) ++slot;
    if (slot == g_values.texts.size()) {
        slot = g_values.next;
        g_values.next = (g_values.next + 1) % g_values.texts.size();
    }
    ValueText& t = g_values.texts[slot];
    t.used = true;
    t.row = row;
    t.col = start;
    t.length = length;
    for (int i = 0; i < length; ++i) t.under[i] = GetCell(row, start + i);
    PutTextEndingAt(row, end, attr, text);
    for (int i = 0; i < length; ++i) t.written[i] = GetCell(row, start + i);
}

void ClearValueCells(int row, int col, int n, uint8_t attr) {
    if (n <= 0) return;
    GiveBack(row, col, n);
    PutRun(row, col, ' ', attr, n);
}

void ResetValueTexts() {
    g_values = ValueTextState{};
}

}  // namespace tui
