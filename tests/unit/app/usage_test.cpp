// valmor --help lists the catalog's calculators: their words, with the file a calculator
// takes, in lines that break between words and never pass the width.
#include "app/usage.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

catalog::Input input(std::string_view label, catalog::InputKind kind) {
    catalog::Input in{};
    in.id = "x";
    in.label = label;
    in.kind = kind;
    return in;
}

catalog::Calculator calculator(std::string_view name, std::span<const catalog::Input> inputs) {
    catalog::Calculator calc{};
    calc.name = name;
    calc.inputs = inputs;
    return calc;
}

TEST(Usage, CalculatorListBreaksBetweenWordsWithinTheWidth) {
    const std::array<catalog::Input, 1> money{input("Amount", catalog::IN_MONEY)};
    const std::array<catalog::Input, 2> file{input("Years", catalog::IN_COUNT),
                                             input("PLAN.RPF", catalog::IN_TEXT)};
    const std::array<catalog::Calculator, 3> three{
        calculator("alpha", money), calculator("beta-gamma", file), calculator("delta", {})};
    struct Case {
        size_t width;
        const char* text;
    } cases[] = {
        {80, "  alpha, beta-gamma PLAN.RPF, delta\n"},
        {35, "  alpha, beta-gamma PLAN.RPF, delta\n"},  // exactly the width
        {34, "  alpha, beta-gamma PLAN.RPF,\n  delta\n"},
        {10, "  alpha,\n  beta-gamma PLAN.RPF,\n  delta\n"},  // a longer word stands alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(app::calculatorList(three, c.width), c.text);
    }
    EXPECT_EQ(app::calculatorList({}, 80), "");
}

}  // namespace
