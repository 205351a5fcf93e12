// Scrolling record lists driven by scripted keys through the memory console: a fund-like
// list of amount, rate, source and compounding (the last column shown, not edited) in a
// window of three rows.
#include "tui/record_list.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tui/hit_map.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui_fixture.h"

namespace {

using tui::ListLink;

struct Entry {
    ListLink link;
    double amount;
    double rate;
    char source[14];
    int16_t choice;
    double computed;  // not edited
};

constexpr tui::MenuEntry kChoiceEntries[] = {
    {1, " Annual       "},
    {1, " Semi-Annual  "},
    {1, " Quarterly    "},
    {1, " Monthly      "},
    {0, "*"},
};
const tui::MenuDef kChoices = {"[COMPOUNDING]", kChoiceEntries};

const tui::ListColumn kColumns[] = {
    {6, 10, 8, 2, tui::FT_AMOUNT, offsetof(Entry, amount)},
    {6, 23, 2, 2, tui::FT_PERCENT, offsetof(Entry, rate)},
    {6, 32, 12, 0, tui::FT_TEXT, offsetof(Entry, source)},
    {6, 44, 14, 0, tui::FT_PICK, offsetof(Entry, choice)},
    {6, 59, 15, 2, tui::FT_AMOUNT, offsetof(Entry, computed)},
    {-1, 0, 0, 0, 0, 0},
};

Entry* E(ListLink* l) {
    return reinterpret_cast<Entry*>(l);
}

// The redraw routine records the top entry it was given and draws the visible rows.
std::vector<ListLink*> g_tops;
const tui::RecordListCall* g_call = nullptr;
void Redraw(ListLink* top) {
    g_tops.push_back(top);
    ListLink* e = top;
    for (int r = 6; r < 9; ++r, e = e ? e->next : nullptr) {
        tui::PutRun(r, 6, ' ', 0x07, 70);
        if (!e) continue;
        for (int c = 0; kColumns[c].row != -1; ++c) tui::ShowListValue(e, kColumns[c], r, *g_call);
    }
}

class RecordListTest : public TuiTest {
  protected:
    ListLink* first = nullptr;
    tui::FormHooks hooks;
    tui::RecordListCall call;
    // Where the cursor stood at each key wait.
    std::vector<std::pair<int, int>> cursor;
    bool sawPickList = false;

    static void Record(platform::MemoryConsole& mc, void* ctx) {
        auto* t = static_cast<RecordListTest*>(ctx);
        t->cursor.emplace_back(mc.presentedCursorRow(), mc.presentedCursorCol());
        for (int r = 0; r < 25; ++r)
            t->sawPickList |= mc.presentedRow(r).find("[COMPOUNDING]") != std::string::npos;
    }

    void SetUp() override {
        TuiTest::SetUp();
        g_tops.clear();
        hooks.compounding.list = &kChoices;
        call.first = &first;
        call.columns = kColumns;
        call.visibleRows = 3;
        call.redraw = Redraw;
        call.entrySize = sizeof(Entry);
        call.editableColumns = 4;
        call.hooks = &hooks;
        g_call = &call;
        mc.setBeforeKey(Record, this);
    }
    void TearDown() override {
        tui::SetListAllocationFails(false);
        tui::FreeListChain(first);
        TuiTest::TearDown();
    }

    // A list of the given amounts.
    void Make(std::initializer_list<double> amounts) {
        for (double a : amounts) E(tui::AppendListEntry(first, sizeof(Entry)))->amount = a;
    }
    std::vector<double> Amounts() const {
        std::vector<double> out;
        for (ListLink* e = first; e; e = e->next) out.push_back(E(e)->amount);
        return out;
    }
    int Run(int direction = tui::LIST_FORWARD) {
        call.direction = direction;
        return tui::RecordList(call);
    }
    std::pair<int, int> LastCursor() const { return cursor.back(); }
};

TEST_F(RecordListTest, EmptyListLeavesDownwardAndUpward) {
    Make({0});
    mc.ext(tui::KC_DOWN);
    EXPECT_EQ(Run(), tui::NAV_PGDN);
    mc.ext(tui::KC_UP);
    EXPECT_EQ(Run(), tui::NAV_LEFT);
    EXPECT_EQ(tui::ListLength(first), 1);
}

TEST_F(RecordListTest, TypedValuesAreStoredAndShownAndEnterWalksTheRow) {
    Make({0});
    // Amount, Enter to the rate, rate, Enter to the source, text, Enter to the choice,
    // whose list opens at once: Monthly by its hot key, then Enter goes back to column 0.
    mc.text("1234.5\r").text("7.25\r").text("Savings\r").text("M");
    mc.ext(tui::KC_PGDN);
    EXPECT_EQ(Run(), tui::NAV_PGDN);
    Entry* e = E(first);
    EXPECT_EQ(e->amount, 1234.5);
    EXPECT_EQ(e->rate, 7.25);
    EXPECT_STREQ(e->source, "Savings");
    EXPECT_EQ(e->choice, 3);
    EXPECT_EQ(Row(6, 10, 11), "    1234.50");  // no money hook: a plain text
    EXPECT_EQ(Row(6, 23, 6), " 7.25%");
    EXPECT_EQ(Row(6, 44, 14), " Monthly      ");
    EXPECT_EQ(LastCursor(), std::make_pair(6, 10)) << "Enter in the last column wraps";
}

TEST_F(RecordListTest, EscKeepsTheOldValueInsideAnEditAndLeavesAtThePrompt) {
    Make({50});
    E(first)->rate = 3;
    // Esc inside the rate entry keeps 3 and moves on to the source; Esc at the prompt then
    // leaves with Esc.
    mc.ext(tui::KC_RIGHT).text("9\x1b").key(tui::KC_ESC);
    EXPECT_EQ(Run(), tui::NAV_ESC);
    EXPECT_EQ(E(first)->rate, 3);
    EXPECT_EQ(LastCursor(), std::make_pair(6, 32));

    // Esc inside a text entry, or in the pick list, leaves toward the next field.
    std::strcpy(E(first)->source, "Old");
    mc.ext(tui::KC_RIGHT).ext(tui::KC_RIGHT).text("New\x1b");
    EXPECT_EQ(Run(), tui::NAV_RIGHT);
    EXPECT_STREQ(E(first)->source, "Old") << "Esc gives the old text back";
}

TEST_F(RecordListTest, EscInThePickListLeavesToTheNextField) {
    Make({50});
    mc.text("\t\t\t").key(tui::KC_ESC);
    EXPECT_EQ(Run(), tui::NAV_RIGHT);
    EXPECT_EQ(E(first)->choice, 0);
}

TEST_F(RecordListTest, ArrowsAtTheEdgesLeaveTheList) {
    Make({50});
    mc.ext(tui::KC_LEFT);  // a money column
    EXPECT_EQ(Run(), tui::NAV_LEFT);
    mc.ext(tui::KC_RIGHT).ext(tui::KC_LEFT).ext(tui::KC_LEFT);
    EXPECT_EQ(Run(), tui::NAV_LEFT) << "back to the money column, then out";
    mc.text("7").ext(tui::KC_LEFT);  // Left ends an amount entry and leaves at once
    EXPECT_EQ(Run(), tui::NAV_LEFT);
    EXPECT_EQ(E(first)->amount, 7);
    mc.text("9\r").ext(tui::KC_PGUP);
    EXPECT_EQ(Run(), tui::NAV_PGUP);
    EXPECT_EQ(E(first)->amount, 9);
    // From the last editable column (the choice) Right in its list leaves to the right.
    mc.ext(tui::KC_RIGHT);
    EXPECT_EQ(Run(tui::LIST_BACKWARD), tui::NAV_RIGHT);
}

TEST_F(RecordListTest, LettersInANumberColumnChangeNothing) {
    Make({50});
    mc.text("x-.").ext(tui::KC_PGDN);
    EXPECT_EQ(Run(), tui::NAV_PGDN);
    EXPECT_EQ(E(first)->amount, 50);
    EXPECT_EQ(cursor.size(), 4u);  // each key read at the list's own prompt
}

TEST_F(RecordListTest, DownFromAFilledLastRowAppendsAndScrolls) {
    Make({0});
    // An amount entry ends with Enter (on to the rate); Down keeps the column.
    mc.text("100\r").ext(tui::KC_DOWN).ext(tui::KC_LEFT).text("200\r").ext(tui::KC_DOWN);
    mc.ext(tui::KC_LEFT).text("300\r").ext(tui::KC_DOWN).ext(tui::KC_PGDN);
    EXPECT_EQ(Run(), tui::NAV_PGDN);
    EXPECT_EQ(Amounts(), (std::vector<double>{100, 200, 300, 0}));
    EXPECT_EQ(g_tops.back(), first->next) << "the window starts at the second entry";
    EXPECT_EQ(LastCursor(), std::make_pair(8, 23)) << "the new entry on the bottom row";
    // Up walks back; from the top row the window scrolls up. (Entered backwards on the
    // source column: the choice column is left out of the editing here.)
    call.editableColumns = 3;
    mc.ext(tui::KC_UP).ext(tui::KC_UP).ext(tui::KC_UP).ext(tui::KC_UP);
    EXPECT_EQ(Run(tui::LIST_BACKWARD), tui::NAV_LEFT);
    EXPECT_EQ(g_tops.back(), first);
}

TEST_F(RecordListTest, DownOnAZeroAmountLeavesEvenWithEntriesBehind) {
    Make({0, 40});
    mc.ext(tui::KC_DOWN);
    EXPECT_EQ(Run(), tui::NAV_PGDN);
}

TEST_F(RecordListTest, NoMemoryForANewEntry) {
    Make({10});
    tui::SetListAllocationFails(true);
    mc.ext(tui::KC_DOWN).key(' ').ext(tui::KC_PGDN);  // the box takes the blank
    EXPECT_EQ(Run(), tui::NAV_PGDN);
    EXPECT_EQ(tui::ListLength(first), 1);
    EXPECT_EQ(cursor[2], std::make_pair(6, 10)) << "the cursor stays";
    bool shown = false;
    for (int r = 0; r < 25; ++r)
        shown |= mc.presentedRow(r).find("Out of System Memory") != std::string::npos;
    EXPECT_FALSE(shown) << "the box puts back what it covered";
}

// Del in each position: the list that remains, the top entry and the cursor row.
struct DeleteCase {
    const char* name;
    std::vector<double> list;
    int downs;  // Down presses before Del
    std::vector<double> after;
    int topIndex;  // index of the top entry in the remaining list
    int cursorRow;
};

std::ostream& operator<<(std::ostream& out, const DeleteCase& c) {
    return out << c.name;
}

class RecordListDeleteTest : public RecordListTest,
                             public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(RecordListDeleteTest, DelRemovesTheCurrentEntry) {
    const DeleteCase& c = GetParam();
    for (double a : c.list) E(tui::AppendListEntry(first, sizeof(Entry)))->amount = a;
    for (int i = 0; i < c.downs; ++i) mc.ext(tui::KC_DOWN);
    mc.ext(tui::KC_DEL).ext(tui::KC_PGDN);
    EXPECT_EQ(Run(), tui::NAV_PGDN);
    EXPECT_EQ(Amounts(), c.after);
    ListLink* top = first;
    for (int i = 0; i < c.topIndex; ++i) top = top->next;
    EXPECT_EQ(g_tops.back(), top);
    EXPECT_EQ(LastCursor().first, c.cursorRow);
    EXPECT_EQ(first->prev, nullptr);
    for (ListLink* e = first; e && e->next; e = e->next) EXPECT_EQ(e->next->prev, e);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, RecordListDeleteTest,
    ::testing::Values(DeleteCase{"Only", {5}, 0, {0}, 0, 6},
                      DeleteCase{"First", {1, 2, 3}, 0, {2, 3}, 0, 6},
                      DeleteCase{"Middle", {1, 2, 3}, 1, {1, 3}, 0, 7},
                      DeleteCase{"Last", {1, 2, 3}, 2, {1, 2}, 0, 7},
                      // The fifth of five on the bottom row, the window on 3 to 5.
                      DeleteCase{"LastScrolled", {1, 2, 3, 4, 5}, 4, {1, 2, 3, 4}, 2, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordListTest, TopEntryDeletedInTheMiddleKeepsTheWindowAtTheNext) {
    Make({1, 2, 3, 4, 5, 6});
    // Down to the fifth (window 3 to 5), Up twice to the third on the top row, Del.
    for (int i = 0; i < 4; ++i) mc.ext(tui::KC_DOWN);
    mc.ext(tui::KC_UP).ext(tui::KC_UP).ext(tui::KC_DEL).ext(tui::KC_PGDN);
    EXPECT_EQ(Run(), tui::NAV_PGDN);
    EXPECT_EQ(Amounts(), (std::vector<double>{1, 2, 4, 5, 6}));
    EXPECT_EQ(E(g_tops.back())->amount, 4);
    EXPECT_EQ(LastCursor(), std::make_pair(6, 10));
}

TEST_F(RecordListTest, EnteringBackwardsStartsOnTheLastEntrysLastColumn) {
    Make({1, 2, 3, 4});
    // The choice column opens its list at once; Esc there leaves toward the next field.
    mc.key(tui::KC_ESC);
    EXPECT_EQ(Run(tui::LIST_BACKWARD), tui::NAV_RIGHT);
    EXPECT_EQ(E(g_tops.front())->amount, 2) << "the last entry on the bottom row";
    EXPECT_TRUE(sawPickList);

    // A short list: the last entry stays on its own row.
    tui::FreeListChain(first);
    Make({1, 2});
    call.editableColumns = 2;  // the rate is the last editable column
    mc.ext(tui::KC_PGUP);
    EXPECT_EQ(Run(tui::LIST_BACKWARD), tui::NAV_PGUP);
    EXPECT_EQ(LastCursor(), std::make_pair(7, 23));
}

}  // namespace

TEST_F(RecordListTest, AClickOnARowSelectsThatEntryAndColumn) {
    Make({100, 200, 300});
    // The rate of the second entry (row 7, column 23); a click on the row below the list
    // and one on a field that is not edited are nothing.
    mc.click(9, 12).click(7, 60).click(7, 24).text("5\r").ext(tui::KC_PGDN);
    EXPECT_EQ(Run(), tui::NAV_PGDN);
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_DOUBLE_EQ(E(first->next)->rate, 5);
    EXPECT_DOUBLE_EQ(E(first)->rate, 0);
}

TEST_F(RecordListTest, AClickOnAFieldOfTheFormAroundLeavesTheListForIt) {
    Make({100});
    tui::HitScope form(tui::HitScope::Inline);
    form.addPlace(2, 10, 5, 4);
    mc.click(2, 12);
    EXPECT_EQ(Run(), tui::KC_CLICK);
    EXPECT_EQ(form.clicked(), 4);
}
