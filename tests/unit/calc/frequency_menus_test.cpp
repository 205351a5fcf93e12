// The two frequency pick lists of the calculator forms: their titles, entry texts and hot
// keys, and that the entry number chosen is the frequency index.
#include "calc/frequency_menus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "finance/frequency.h"

using namespace calc;

namespace {

std::vector<tui::MenuEntry> entriesOf(const tui::MenuDef& menu) {
    std::vector<tui::MenuEntry> out;
    for (const tui::MenuEntry* e = menu.entries; e->text[0] != '*'; ++e) out.push_back(*e);
    return out;
}

TEST(FrequencyMenus, PickListsHoldTheNamesWithTheirHotKeys) {
    const char hotKeys[] = "ASQMeBW";
    struct List {
        const tui::MenuDef& menu;
        const char* title;
        size_t width;
        int hotKeyPos;  // Semi-Monthly's is one further on
        int indent;
    };
    for (const List& list : {List{kSelectFrequencyMenu, "[SELECT]", 13, 0, 0},
                             List{kCompoundingMenu, "[COMPOUNDING]", 14, 1, 1}}) {
        SCOPED_TRACE(list.title);
        EXPECT_STREQ(list.menu.title, list.title);
        const std::vector<tui::MenuEntry> entries = entriesOf(list.menu);
        ASSERT_EQ(entries.size(), 7u);
        for (int f = 0; f < 7; ++f) {
            const tui::MenuEntry& e = entries[static_cast<size_t>(f)];
            EXPECT_EQ(std::strlen(e.text), list.width) << e.text;
            const int expectedPos = list.hotKeyPos + (f == finance::FREQ_SEMI_MONTHLY ? 1 : 0);
            EXPECT_EQ(e.hotKeyPos, expectedPos) << e.text;
            EXPECT_EQ(e.text[e.hotKeyPos], hotKeys[f]) << e.text;
            // The entry number is the frequency index: the entry is that frequency's name.
            EXPECT_EQ(std::string(e.text + list.indent, 13), finance::frequencyName(f));
            if (list.indent) {
                EXPECT_EQ(e.text[0], ' ');
            }
        }
    }
}

}  // namespace
