// The screen's frequency selections: the forms' "[SELECT]" and "[COMPOUNDING]" pick lists
// read and set two separate selections of the calculators' record, which the program's
// reset brings back to Monthly.
#include <gtest/gtest.h>

#include "calc/calculators.h"
#include "finance/frequency.h"

namespace {

class FrequencyChoiceTest : public ::testing::Test {
  protected:
    void SetUp() override { calc::resetFrequencyChoice(); }
    void TearDown() override { calc::resetFrequencyChoice(); }
};

TEST_F(FrequencyChoiceTest, EachPickListKeepsItsOwnSelection) {
    const tui::FormHooks& hooks = calc::formHooks();
    EXPECT_EQ(hooks.payFrequency.get(), finance::FREQ_MONTHLY);
    EXPECT_EQ(hooks.compounding.get(), finance::FREQ_MONTHLY);
    hooks.payFrequency.set(finance::FREQ_WEEKLY);
    hooks.compounding.set(finance::FREQ_QUARTERLY);
    EXPECT_EQ(hooks.payFrequency.get(), finance::FREQ_WEEKLY);
    EXPECT_EQ(hooks.compounding.get(), finance::FREQ_QUARTERLY);
    EXPECT_EQ(calc::calculatorStates().frequencies.tableFrequency, finance::FREQ_WEEKLY);
    EXPECT_EQ(calc::calculatorStates().frequencies.compounding, finance::FREQ_QUARTERLY);

    calc::resetFrequencyChoice();
    EXPECT_EQ(hooks.payFrequency.get(), finance::FREQ_MONTHLY);
    EXPECT_EQ(hooks.compounding.get(), finance::FREQ_MONTHLY);
}

}  // namespace
