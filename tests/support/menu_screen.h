// A main-menu-like screen for the terminal console's tests and benchmark: title row,
// shaded background, a double-framed menu of twelve 53-cell entries with the bar on entry
// `bar`. Two of them differ in exactly the cells a bar move changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"

namespace testscreens {

inline std::vector<platform::Cell> menuScreen(int bar) {
    constexpr int kRows = 25;
    constexpr int kCols = platform::kScreenCols;
    std::vector<platform::Cell> cells(kRows * kCols, platform::Cell{0xB0, 0x17});
    auto put = [&](int r, int c, uint8_t attr, const std::string& s) {
        for (size_t i = 0; i < s.size(); ++i)
            cells[r * kCols + c + static_cast<int>(i)] =
                platform::Cell{static_cast<uint8_t>(s[i]), attr};
    };
    put(0, 0, 0x70, std::string(80, ' '));
    put(0, 30, 0x70, "VALMOR 3.12");
    put(5, 12, 0x1F, "\xC9" + std::string(55, '\xCD') + "\xBB");
    for (int r = 6; r < 19; ++r) put(r, 12, 0x1F, "\xBA" + std::string(55, ' ') + "\xBA");
    put(19, 12, 0x1F, "\xC8" + std::string(55, '\xCD') + "\xBC");
    for (int i = 0; i < 12; ++i) {
        std::string entry = " ENTRY" + std::to_string(i) + "  - Compute something useful";
        entry.resize(53, ' ');
        put(6 + i, 14, i == bar ? 0x70 : 0x1F, entry);
    }
    return cells;
}

}  // namespace testscreens
