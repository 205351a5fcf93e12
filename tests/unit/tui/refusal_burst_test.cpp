// Refused keys that arrive in a burst (a paste, a held key) must not lock the program with
// one tone each: one bell for the burst, no tone waits while more keys are waiting.
#include "tui/editors.h"
#include "tui/message.h"
#include "tui_fixture.h"

namespace {

using RefusalBurstTest = TuiTest;

TEST_F(RefusalBurstTest, PasteIntoAFullFieldRingsOnceAndNeverWaits) {
    // "12" fills the field; 2,000 more digits are refused while the rest are waiting.
    for (char c : std::string("12") + std::string(2000, '7')) mc.typeAhead({c, false});
    mc.key(tui::KC_ENTER);
    tui::SetCursor(3, 10);
    int exit = 0;
    EXPECT_EQ(tui::EditUnsigned(2, 0x70, true, exit), 12);
    // The last refused digit is read when nothing else waits: it sounds its tone in full.
    EXPECT_EQ(mc.bells(), 2);
    EXPECT_EQ(mc.ticksWaited(), 2);
}

TEST_F(RefusalBurstTest, EachRefusalTypedAloneStillBeepsWithItsTone) {
    for (int i = 0; i < 3; ++i) tui::Beep();
    EXPECT_EQ(mc.bells(), 3);
    EXPECT_EQ(mc.ticksWaited(), 6);
    // A burst, then a refusal on its own again.
    mc.resetCounters();
    mc.typeAhead({'x', false});
    tui::Beep();
    tui::Beep();
    mc.clearScript();
    tui::Beep();
    EXPECT_EQ(mc.bells(), 2);
    EXPECT_EQ(mc.ticksWaited(), 2);
}

}  // namespace
