// Value texts wider than their fields: clearing the field clears all of a previous value.
#include "tui/value_text.h"

#include "tui_fixture.h"

namespace {

using ValueTextTest = TuiTest;

TEST_F(ValueTextTest, ClearingAFieldGivesBackEveryCellOfAWiderValue) {
    tui::PutText(5, 0, 0x07, "Label:");
    tui::PutValueEndingAt(5, 12, 0x1F, "$1,000,000.00");  // reaches over "Label:"
    EXPECT_EQ(Row(5, 0, 13), "$1,000,000.00");
    tui::ClearValueCells(5, 8, 5, 0x07);  // the field is columns 8 to 12
    EXPECT_EQ(Row(5, 0, 13), "Label:       ");
    EXPECT_EQ(Attr(5, 0), 0x07);
    tui::PutValueEndingAt(5, 12, 0x1F, "$5.00");
    EXPECT_EQ(Row(5, 0, 13), "Label:  $5.00");
}

TEST_F(ValueTextTest, AValueWrittenOverAnotherGivesItsCellsBackFirst) {
    tui::PutValueEndingAt(2, 20, 0x1F, "$99,999,999.99");
    tui::PutValueEndingAt(2, 20, 0x1F, "$1.00");
    EXPECT_EQ(Row(2, 5, 16), "           $1.00");
}

TEST_F(ValueTextTest, CellsDrawnOverSinceAreLeftAsTheyAre) {
    tui::PutValueEndingAt(5, 12, 0x1F, "$1,000,000.00");
    tui::PutText(5, 0, 0x07, "New:");  // the screen was drawn again over part of it
    tui::ClearValueCells(5, 8, 5, 0x07);
    EXPECT_EQ(Row(5, 0, 13), "New:         ");  // the rest of the old value is gone
    // A clear elsewhere on the row, or on another row, gives nothing back.
    tui::PutValueEndingAt(7, 12, 0x1F, "$1,000,000.00");
    tui::ClearValueCells(7, 20, 5, 0x07);
    tui::ClearValueCells(8, 8, 5, 0x07);
    EXPECT_EQ(Row(7, 0, 13), "$1,000,000.00");
}

}  // namespace
