// Reads the help bar back from the screen at a key wait (a memory console before-key hook).
#pragma once

#include <string>

#include "config/color_scheme.h"
#include "platform/memory_console.h"
#include "tui/screen.h"

struct BarProbe {
    int itemRow = -1;
    std::string barTitle;
};

// The row of the highlighted function-help item and the highlighted title of the bar.
inline void FindHelpBar(platform::MemoryConsole&, void* ctx) {
    auto* p = static_cast<BarProbe*>(ctx);
    const int bar = config::kColorDefaults[config::CLR_HELP_BAR];
    p->itemRow = -1;
    for (int r = 11; r <= 22; ++r)
        if ((tui::GetCell(r, 30) >> 8) == bar) p->itemRow = r;
    p->barTitle.clear();
    if ((tui::GetCell(24, 30) >> 8) == bar)
        for (int c = 30; c < 45; ++c) p->barTitle += static_cast<char>(tui::GetCell(24, c) & 0xFF);
}
