// A saved retirement plan on the command line: page 2 as of the day it is run, the
// retirement date following today's date with the ages kept, and the plans that cannot be
// computed.
#include "cli/retirement.h"

#include <gtest/gtest.h>

#include <string>

#include "support/plan_dates.h"

using namespace cli;

namespace {

using testdates::planDate;

class RetirementCommand : public ::testing::Test {
  protected:
    model::PlanRecord plan;
    ParsedCommand command;

    // The plan of the printed summary's worked example, as its file holds it: 40 on
    // 1 March 1992, retiring at 65 on 2,000 a month at 4 % inflation; an IRA of 10,000 at
    // 8 %, a lump sum of 5,000, 100 a month at 6 %; the inflation formula for 20 years at
    // 7 % both.
    void SetUp() override {
        command.def = findCalculator("retirement");
        plan.currentAge = 40;
        plan.retirementAge = 65;
        plan.monthlyIncome = 2000;
        plan.inflationRate = 4;
        plan.retirementRate = 7;
        plan.depositRate = 7;
        plan.method = model::InflationFormula;
        plan.duration = 3;  // 20 years
        plan.optionsChosen = true;
        plan.today = planDate(1992, 3, 1);
        plan.retirementDate = planDate(2017, 3, 1);
        plan.funds = {{10000, 8, 3}};
        plan.deposits = {{100, 6, 3}};
        plan.lumpSums = {5000};
    }

    double result(const Document& doc, const std::string& member) {
        for (const Figure& f : doc.results)
            if (f.member == member) return f.value;
        ADD_FAILURE() << member;
        return 0;
    }
    std::string note(const Document& doc, const std::string& member) {
        for (const Note& n : doc.notes)
            if (n.member == member) return n.text;
        return "";
    }
};

TEST_F(RetirementCommand, PageTwoOfThePrintedSummary) {
    const Computed c = retirementResultsOf(command, plan, planDate(1992, 3, 1));
    ASSERT_TRUE(c.document) << c.message;
    struct {
        const char* member;
        double printed;  // the printed summary's figure
    } figures[] = {{"income_at_retirement", 5331.67}, {"total_needed", 936099.76},
                   {"provided", 148047.65},           {"additional_needed", 788052.11},
                   {"lump_sum", 137640.97},           {"level_deposits", 967.18},
                   {"graded_deposits", 667.23}};
    for (const auto& f : figures)
        EXPECT_NEAR(result(*c.document, f.member), f.printed, 0.005) << f.member;
    EXPECT_EQ(note(*c.document, "method"), "Retirement Inflation Formula - Recommended method");
    EXPECT_EQ(note(*c.document, "duration"), "20 Years");
}

TEST_F(RetirementCommand, TodayMovesTheRetirementDateWithTheAges) {
    const Computed c = retirementResultsOf(command, plan, planDate(2010, 7, 15));
    ASSERT_TRUE(c.document) << c.message;
    EXPECT_EQ(note(*c.document, "today"), "2010-07-15");
    EXPECT_EQ(note(*c.document, "retirement_date"), "2035-03-01");
    // 24 years and 8 months to go instead of 25 years: the funds grow less; the income is
    // raised for whole years, 25 of them still.
    EXPECT_LT(result(*c.document, "provided"), 148047.65);
    EXPECT_NEAR(result(*c.document, "income_at_retirement"), 5331.67, 0.005);
}

TEST_F(RetirementCommand, PlansThatCannotBeComputedAreRejected) {
    // Already past the retirement age: retired in 1987.
    plan.currentAge = 70;
    plan.retirementDate = planDate(1987, 3, 1);
    Computed c = retirementResultsOf(command, plan, planDate(1992, 3, 1));
    EXPECT_EQ(c.code, EXIT_REJECTED);
    EXPECT_EQ(c.message, "valmor retirement: the plan's retirement date lies before today's date");

    plan.currentAge = 40;
    plan.retirementDate = planDate(2017, 3, 1);
    plan.method = model::PreserveCapital;
    plan.retirementRate = 0;
    c = retirementResultsOf(command, plan, planDate(1992, 3, 1));
    EXPECT_EQ(c.code, EXIT_REJECTED);
    EXPECT_EQ(c.message,
              "valmor retirement: A retirement rate of 0 cannot preserve capital: please enter a "
              "rate above 0.");
}

}  // namespace
