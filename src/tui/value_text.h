// Value texts that can be wider than their fields: a money amount of a million or more
// reaches left of its field. The cells each value text covers are remembered with what they
// held before, so that clearing the place for the next value gives all of them back, and
// no character of a wider previous value stays on the screen.
#pragma once

#include <cstdint>
#include <string>

namespace tui {

// Writes text so that its last character stands in column end (cut at the screen's left
// edge; nothing when end is off the row). Remembered value texts on the row that it
// overlaps are given back first.
void PutValueEndingAt(int row, int end, uint8_t attr, const std::string& text);

// Blanks n cells from (row, col) in attr. First every remembered value text on the row that
// overlaps them gives back the cells it covered, wherever they still show it (outside the
// n cells too): a label it overwrote comes back, a blank stays blank.
void ClearValueCells(int row, int col, int n, uint8_t attr);

// Forgets every remembered value text (a new screen).
void ResetValueTexts();

}  // namespace tui
