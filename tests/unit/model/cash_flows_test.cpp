// Cash flows: the spreadsheets' and numpy-financial's documented examples of net present
// value, rates of return, the modified rate and dated flows; several rates, none, a single
// flow, a zero rate; and the reader of lists and files with its faults by line.
#include "model/cash_flows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using model::CashFlow;

std::vector<CashFlow> periodic(std::vector<double> amounts) {
    std::vector<CashFlow> flows;
    for (double a : amounts) flows.push_back({a});
    return flows;
}

std::vector<CashFlow> dated(std::string_view text) {
    const model::FlowsRead read = model::readDatedFlows(text);
    EXPECT_TRUE(read.ok()) << read.error << " line " << read.line;
    return read.flows;
}

double npv(const std::vector<CashFlow>& flows, double rate) {
    return model::netPresentValue(flows, model::flowTimes(flows), rate);
}

std::vector<double> rates(const std::vector<CashFlow>& flows) {
    return model::ratesOfReturn(flows, model::flowTimes(flows));
}

constexpr const char* kXirrExample =
    "2008-01-01,-10000\n2008-03-01,2750\n2008-10-30,4250\n2009-02-15,3250\n2009-04-01,2750\n";

TEST(CashFlows, NetPresentValueOfPublishedExamplesWithTheFirstFlowNow) {
    // The spreadsheet discounts its first value a period: ours is now, so its figure is
    // ours divided by one period's growth.
    EXPECT_NEAR(npv(periodic({-10000, 3000, 4200, 6800}), 0.10) / 1.10, 1188.44, 0.005);
    // An investment at the start added outside the function: the same as ours.
    EXPECT_NEAR(npv(periodic({-40000, 8000, 9200, 10000, 12000, 14500}), 0.08), 1922.06, 0.005);
    // numpy-financial's example.
    EXPECT_NEAR(npv(periodic({-100, 39, 59, 55, 20}), 0.281), -0.0084785916384548798, 1e-12);
    // A zero rate adds the flows up; the first flow is never discounted.
    EXPECT_DOUBLE_EQ(npv(periodic({-100, 30, 80}), 0), 10);
    EXPECT_DOUBLE_EQ(npv(periodic({-100}), 0.5), -100);
}

TEST(CashFlows, RatesOfReturnOfPublishedExamples) {
    struct Case {
        std::vector<double> amounts;
        double irr;
    };
    const Case cases[] = {
        {{-70000, 12000, 15000, 18000, 21000}, -0.021244848},
        {{-70000, 12000, 15000, 18000, 21000, 26000}, 0.086630948},
        {{-70000, 12000, 15000}, -0.443506941},
        {{-100, 39, 59, 55, 20}, 0.28094842115996066},
        {{-100, 50, 50}, 0},  // a zero rate
        {{-100, 0, 0, 0, 0, 200}, std::pow(2.0, 0.2) - 1},
    };
    for (const Case& c : cases) {
        const std::vector<CashFlow> flows = periodic(c.amounts);
        const std::vector<double> found = rates(flows);
        ASSERT_EQ(found.size(), 1u) << c.amounts.size();
        EXPECT_NEAR(found[0], c.irr, 1e-9) << c.amounts[1];
        EXPECT_NEAR(npv(flows, found[0]), 0, 1e-9 * 100000);
    }
}

TEST(CashFlows, SeveralRatesComeAscendingAndTheNearestZeroIsTheRate) {
    const std::vector<double> found = rates(periodic({-100, 230, -132}));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NEAR(found[0], 0.10, 1e-12);
    EXPECT_NEAR(found[1], 0.20, 1e-12);
    EXPECT_DOUBLE_EQ(model::rateNearestZero(found), found[0]);
    // Three sign changes, three rates: (x-1.1)(x-1.2)(x-1.5) with x = 1 + r.
    const std::vector<double> three = rates(periodic({-1, 3.8, -4.77, 1.98}));
    ASSERT_EQ(three.size(), 3u);
    EXPECT_NEAR(three[0], 0.1, 1e-9);
    EXPECT_NEAR(three[1], 0.2, 1e-9);
    EXPECT_NEAR(three[2], 0.5, 1e-9);
    const std::vector<double> negatives{-0.3, 0.2};
    EXPECT_DOUBLE_EQ(model::rateNearestZero(negatives), 0.2);
}

TEST(CashFlows, NoRateSaysWhy) {
    struct Case {
        std::vector<double> amounts;
        const char* why;
    };
    const Case cases[] = {
        {{100, 200}, "none is negative"},     {{-100}, "none is positive"},  // a single flow
        {{-100, -5}, "none is positive"},     {{0, 0}, "every flow is zero"},
        {{1, -3, 3}, "not zero at any rate"},  // 1 − 3x + 3x² has no real root
    };
    for (const Case& c : cases) {
        const std::vector<CashFlow> flows = periodic(c.amounts);
        EXPECT_TRUE(rates(flows).empty()) << c.why;
        EXPECT_NE(model::noRateReason(flows).find(c.why), std::string::npos)
            << model::noRateReason(flows);
    }
}

TEST(CashFlows, ModifiedRateOfReturn) {
    // The spreadsheet's: 10 % paid on the loan, 12 % earned on reinvested income, shown as
    // 12.61 %; in full (217297.49 / 120000)^(1/5) − 1.
    const auto five = periodic({-120000, 39000, 30000, 21000, 37000, 46000});
    const double grown = 39000 * std::pow(1.12, 4) + 30000 * std::pow(1.12, 3) +
                         21000 * 1.12 * 1.12 + 37000 * 1.12 + 46000;
    EXPECT_NEAR(*model::modifiedRateOfReturn(five, 0.10, 0.12), 0.1261, 5e-5);
    EXPECT_NEAR(*model::modifiedRateOfReturn(five, 0.10, 0.12), std::pow(grown / 120000, 0.2) - 1,
                1e-14);
    // numpy-financial's: money paid in twice.
    const auto np = periodic({-4500, -800, 800, 800, 600, 600, 800, 800, 700, 3000});
    EXPECT_NEAR(*model::modifiedRateOfReturn(np, 0.08, 0.055), 0.0665971750315535, 1e-12);
    EXPECT_FALSE(model::modifiedRateOfReturn(periodic({100, 200}), 0.1, 0.1));
    EXPECT_FALSE(model::modifiedRateOfReturn(periodic({-100}), 0.1, 0.1));
}

TEST(CashFlows, PaybackInterpolatesWithinThePeriodOrNever) {
    const auto flows = periodic({-1000, 300, 400, 500});
    const auto times = model::flowTimes(flows);
    EXPECT_NEAR(*model::paybackTime(flows, times, std::nullopt), 2.6, 1e-12);
    EXPECT_FALSE(model::paybackTime(flows, times, 0.10));  // −21.04 at the end
    // At 5 %: −1000, 285.71, 362.81, 431.92: paid back within the third period.
    const double pv3 = 500 / std::pow(1.05, 3);
    const double left = 1000 - 300 / 1.05 - 400 / 1.05 / 1.05;
    EXPECT_NEAR(*model::paybackTime(flows, times, 0.05), 2 + left / pv3, 1e-12);
    // Paid back, then below zero again: not paid back for good.
    const auto dips = periodic({-100, 230, -132});
    EXPECT_FALSE(model::paybackTime(dips, model::flowTimes(dips), std::nullopt));
    const auto first = periodic({100, -50});
    EXPECT_DOUBLE_EQ(*model::paybackTime(first, model::flowTimes(first), std::nullopt), 0);
}

TEST(CashFlows, DatedExampleOfTheSpreadsheets) {
    const auto flows = dated(kXirrExample);
    EXPECT_NEAR(npv(flows, 0.09), 2086.647602, 1e-6);
    const auto found = rates(flows);
    ASSERT_EQ(found.size(), 1u);
    // Published as 0.373362535, where the spreadsheet stops its iteration; ours is exact.
    EXPECT_NEAR(found[0], 0.373362535, 2e-9);
    EXPECT_NEAR(npv(flows, found[0]), 0, 1e-9 * 23000);
    EXPECT_LT(npv(flows, found[0] - 1e-11) * npv(flows, found[0] + 1e-11), 0);  // it crosses
    const model::FlowTotals t = model::flowTotals(flows);
    EXPECT_DOUBLE_EQ(t.in, 13000);
    EXPECT_DOUBLE_EQ(t.out, -10000);
    EXPECT_DOUBLE_EQ(t.net, 3000);
}

TEST(CashFlows, DatesInAnyOrderAndOnTheSameDay) {
    // The same flows shuffled, with a header: sorted by date, the same figures.
    const auto shuffled = dated(
        "Date,Amount\n2009-04-01,2750\n\n2008-10-30,4250\r\n2008-01-01,-10000\n"
        "2009-02-15,3250\n2008-03-01,2750\n");
    ASSERT_EQ(shuffled.size(), 5u);
    EXPECT_EQ(shuffled.front().date.year, 2008);
    EXPECT_EQ(shuffled.front().amount, -10000);
    EXPECT_DOUBLE_EQ(rates(shuffled)[0], rates(dated(kXirrExample))[0]);
    // A byte order mark is skipped: the first line is still a flow, not a header.
    EXPECT_EQ(dated("\xEF\xBB\xBF"
                    "2020-01-01,-100\n2021-01-01,120\n")
                  .size(),
              2u);
    EXPECT_EQ(dated("\xEF\xBB\xBF"
                    "Date,Amount\n2020-01-01,-100\n2021-01-01,120\n")
                  .size(),
              2u);
    // Two flows on one day stay in the order of their lines and count as one.
    const auto sameDay =
        dated("2020-01-01,-1000\n2021-01-01,600\n2020-01-01,-100\n2021-01-01,600\n");
    ASSERT_EQ(sameDay.size(), 4u);
    EXPECT_EQ(sameDay[0].amount, -1000);
    EXPECT_EQ(sameDay[1].amount, -100);
    const auto times = model::flowTimes(sameDay);
    EXPECT_EQ(times[1], 0);
    EXPECT_NEAR(times[2], 366.0 / 365, 1e-15);  // 2020 is a leap year: actual days / 365
    const auto found = rates(sameDay);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(std::pow(1 + found[0], 366.0 / 365), 1200.0 / 1100, 1e-12);
}

TEST(CashFlows, AstronomicRatesOfFlowsDaysApartAreFound) {
    // Doubled in a day: (1 + r)^(1/365) = 2.
    const auto found = rates(dated("2020-01-01,-100\n2020-01-02,200\n"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(std::log1p(found[0]) / (365 * std::log(2.0)), 1, 1e-12);
    // Two sign changes, one rate beyond 1e9 and one ordinary.
    const auto both = rates(dated("2020-01-01,-100\n2020-01-11,200\n2021-01-01,-100.03\n"));
    ASSERT_EQ(both.size(), 2u);
    EXPECT_GT(both[1], 1e9);
}

TEST(CashFlows, DayNumbers) {
    EXPECT_EQ(model::dayNumber(1900, 1, 1), 0);
    EXPECT_EQ(model::dayNumber(1900, 3, 1), 59);  // 1900 is no leap year
    EXPECT_EQ(model::dayNumber(2000, 3, 1) - model::dayNumber(2000, 2, 28), 2);
    EXPECT_EQ(model::dayNumber(2008, 3, 1) - model::dayNumber(2008, 1, 1), 60);
    EXPECT_EQ(model::dayNumber(9999, 12, 31) - model::dayNumber(1900, 1, 1), 2958463);
}

TEST(CashFlows, ReaderFaultsNameTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* why;
    };
    const Case cases[] = {
        {"2020-01-01,-100\n2020-02-30,5\n", 2, "no calendar date"},
        {"Date,Amount\n2020-01-01,-100\n20-01-01,5\n", 3, "not YYYY-MM-DD"},
        {"2020-01-01,-100\n\n2021-01-01,5.123\n", 3, "more than 2 decimals"},
        {"2020-01-01,-100\n2021-01-01,abc\n", 2, "no plain number"},
        {"2020-01-01,-100\n2021-01-01,1e5\n", 2, "no plain number"},
        {"2020-01-01,-100\n2021-01-01,12345678901\n", 2, "more than 10 digits"},
        {"2020-01-01,-100\n2021-01-01\n", 2, "expected DATE,AMOUNT"},
        {"2020-01-01,-100\n2021-01-01,5,6\n", 2, "two fields"},
        {"2020-01-01,-100\n2021-01-01,\n", 2, "amount is missing"},
        {"1899-12-31,-100\n", 1, "outside the years 1900 to 9999"},
        {"Date,Amount\nDate,Amount\n", 2, "not YYYY-MM-DD"},  // one header only
        {"\n\n", 0, "no flows"},
    };
    for (const Case& c : cases) {
        const model::FlowsRead read = model::readDatedFlows(c.text);
        EXPECT_FALSE(read.ok()) << c.text;
        EXPECT_EQ(read.line, c.line) << c.text;
        EXPECT_NE(read.error.find(c.why), std::string::npos) << read.error;
        EXPECT_TRUE(read.flows.empty());
    }
    std::string many;
    for (size_t i = 0; i <= model::kMaxCashFlows; ++i) many += "2020-01-01,1\n";
    const model::FlowsRead tooMany = model::readDatedFlows(many);
    EXPECT_EQ(tooMany.line, static_cast<int>(model::kMaxCashFlows) + 1);
    EXPECT_NE(tooMany.error.find("more than 100000 flows"), std::string::npos);
}

TEST(CashFlows, AmountLists) {
    const model::FlowsRead ok = model::readAmountList("-1000, 300,+400,0.5,-0012.50");
    ASSERT_TRUE(ok.ok()) << ok.error;
    ASSERT_EQ(ok.flows.size(), 5u);
    EXPECT_EQ(ok.flows[4].amount, -12.5);
    EXPECT_FALSE(ok.flows[0].dated);
    for (const auto& [text, item] : std::vector<std::pair<const char*, int>>{
             {"-1000,,300", 2}, {"1,2,3.456", 3}, {"", 1}, {"1,x", 2}, {"1,-", 2}}) {
        const model::FlowsRead bad = model::readAmountList(text);
        EXPECT_FALSE(bad.ok()) << text;
        EXPECT_EQ(bad.item, item) << text;
    }
}

TEST(CashFlows, RowsRunTheTotals) {
    const auto flows = periodic({-1000, 300, 400, 500});
    const auto rows = model::flowRows(flows, model::flowTimes(flows), 0.10);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_DOUBLE_EQ(rows[0].discountFactor, 1);
    EXPECT_NEAR(rows[1].discountFactor, 1 / 1.1, 1e-15);
    EXPECT_NEAR(rows[3].cumulativePresentValue, npv(flows, 0.10), 1e-9);
    EXPECT_DOUBLE_EQ(rows[3].cumulativeNet, 200);
}

TEST(CashFlows, ManyDatedFlowsSolveWithinTheScan) {
    // Monthly deposits over forty years and one sale: one sign change, one rate.
    std::string text;
    for (int y = 1950; y < 1990; ++y)
        for (int m = 1; m <= 12; ++m)
            text +=
                std::to_string(y) + "-" + (m < 10 ? "0" : "") + std::to_string(m) + "-15,-100\n";
    text += "1990-01-15,150000\n";
    const auto flows = dated(text);
    const auto found = rates(flows);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(npv(flows, found[0]) / 198000, 0, 1e-12);
}

}  // namespace
