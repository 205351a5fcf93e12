// The period walk without any console: first, last, subtotal and total rows of each kind of
// table, labelled by period numbers and by calendar dates.
#include "model/walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/deposits.h"
#include "model/loan.h"
#include "model/single_sum.h"
#include "model/withdrawals.h"

namespace {

using finance::FREQ_MONTHLY;
using finance::FREQ_QUARTERLY;
using finance::FREQ_SEMI_MONTHLY;
using finance::FREQ_WEEKLY;
using model::Row;

finance::PlanDate dateOf(int year, int month, int day) {
    finance::PlanDate d;
    d.year = static_cast<int16_t>(year);
    d.month = static_cast<int16_t>(month);
    d.day = static_cast<int16_t>(day);
    finance::dateFromDayMonth(d);
    return d;
}

std::vector<Row> ofKind(const std::vector<Row>& rows, model::RowKind kind) {
    std::vector<Row> out;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(out),
                 [kind](const Row& r) { return r.kind == kind; });
    return out;
}

// 12,500 over 4 years at 10.5 %, monthly: a payment of 320.04.
model::Schedule loanSchedule() {
    const auto out = model::loanPayment({4, 0, 10.5, 12500, 0, FREQ_MONTHLY, {}});
    EXPECT_TRUE(out.accepted());
    return model::scheduleOf(out.result);
}

TEST(Walk, LoanRowsByPeriodNumber) {
    const model::Schedule s = loanSchedule();
    const auto rows = model::tableRows(s, model::tableContextOf(s, {}), model::EVERY_PERIOD);
    ASSERT_EQ(rows.size(), 48u);  // no subtotals or totals without dates
    const Row& first = rows.front();
    EXPECT_EQ(first.kind, model::ROW_PERIOD);
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(first.year, 1);
    EXPECT_EQ(first.period, 1);
    EXPECT_FALSE(first.dated);
    EXPECT_FALSE(first.last);
    ASSERT_EQ(first.valueCount, 4);
    // Interest 12,500 × 0.00875 = 109.375, rounded to 109.38; the rest of 320.04 is principal.
    EXPECT_DOUBLE_EQ(first.values[1], 109.38);
    EXPECT_NEAR(first.values[0], 210.66, 1e-9);
    EXPECT_NEAR(first.values[2], 12289.34, 1e-9);
    EXPECT_DOUBLE_EQ(first.values[3], 109.38);

    const Row& last = rows.back();
    EXPECT_EQ(last.count, 48);
    EXPECT_EQ(last.year, 4);
    EXPECT_EQ(last.period, 12);
    EXPECT_TRUE(last.last);
    EXPECT_NEAR(last.values[2], 0.0, 0.5);  // the rounded payment leaves some cents
    double interest = 0, principal = 0;
    for (const Row& r : rows) {
        principal += r.values[0];
        interest += r.values[1];
    }
    EXPECT_NEAR(last.values[3], interest, 1e-6);
    EXPECT_NEAR(principal + last.values[2], 12500, 1e-6);
}

TEST(Walk, YearlySamplesAreTheYearEndPeriodsAndTheLast) {
    // 18 months: samples at 12 and 18, each showing that period's own figures.
    const auto out = model::loanPayment({1, 6, 9, 3000, 0, FREQ_MONTHLY, {}});
    const model::Schedule s = model::scheduleOf(out.result);
    const auto ctx = model::tableContextOf(s, {});
    const auto every = model::tableRows(s, ctx, model::EVERY_PERIOD);
    const auto yearly = model::tableRows(s, ctx, model::YEARLY_SAMPLES);
    ASSERT_EQ(yearly.size(), 2u);
    EXPECT_EQ(yearly[0].kind, model::ROW_SAMPLE);
    EXPECT_EQ(yearly[0].count, 12);
    EXPECT_EQ(yearly[1].count, 18);
    EXPECT_EQ(yearly[1].year, 2);
    EXPECT_EQ(yearly[1].period, 6);
    EXPECT_EQ(yearly[0].values, every[11].values);
    EXPECT_EQ(yearly[1].values, every[17].values);
}

TEST(Walk, PeriodNumbersByFrequency) {
    struct Case {
        int frequency;
        finance::PeriodCount p;  // period p + 1
        int period;
    } cases[] = {
        {FREQ_QUARTERLY, 0, 3}, {FREQ_QUARTERLY, 3, 12},       {FREQ_SEMI_MONTHLY, 3, 2},
        {FREQ_WEEKLY, 51, 52},  {FREQ_WEEKLY, 52, 1},          {finance::FREQ_BI_WEEKLY, 0, 2},
        {FREQ_MONTHLY, 13, 2},  {finance::FREQ_ANNUAL, 4, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model::periodOfYear(c.frequency, c.p), c.period) << c.frequency << " " << c.p;
}

TEST(Walk, DatedLoanClosesEachCalendarYear) {
    const model::Schedule s = loanSchedule();
    const auto rows =
        model::tableRows(s, model::tableContextOf(s, dateOf(1989, 7, 31)), model::EVERY_PERIOD);
    const auto periods = ofKind(rows, model::ROW_PERIOD);
    const auto subtotals = ofKind(rows, model::ROW_SUBTOTAL);
    ASSERT_EQ(periods.size(), 48u);
    // The first payment is dated with the first date, the next ones a month apart; a 31st
    // shows as the month's last day.
    EXPECT_TRUE(periods[0].dated);
    EXPECT_EQ(periods[0].date.year, 1989);
    EXPECT_EQ(periods[0].date.month, 7);
    EXPECT_EQ(periods[0].date.day, 31);
    EXPECT_EQ(periods[2].date.month, 9);
    EXPECT_EQ(periods[2].date.day, 30);
    EXPECT_EQ(periods[47].date.year, 1993);
    EXPECT_EQ(periods[47].date.month, 6);

    // 1989 to 1993; the subtotal of 1989 follows the January payment that opened 1990, and
    // that payment's interest and principal count for 1990.
    ASSERT_EQ(subtotals.size(), 5u);
    const Row& y1989 = subtotals[0];
    EXPECT_EQ(y1989.year, 1989);
    EXPECT_EQ(y1989.count, 7);
    ASSERT_EQ(y1989.valueCount, 2);
    double interest = 0, principal = 0;
    for (int k = 0; k < 6; ++k) {
        interest += periods[k].values[1];
        principal += periods[k].values[0];
    }
    EXPECT_NEAR(y1989.values[0], interest, 1e-9);
    EXPECT_NEAR(y1989.values[1], principal, 1e-9);
    const auto at = std::find_if(rows.begin(), rows.end(),
                                 [](const Row& r) { return r.kind == model::ROW_SUBTOTAL; });
    EXPECT_EQ((at - 1)->count, 7);  // right after the row that reached the new year

    const Row& closing = subtotals.back();
    EXPECT_EQ(closing.year, 1993);
    EXPECT_TRUE(closing.last);
    EXPECT_EQ(&rows.back() - &rows.front(), static_cast<long>(rows.size()) - 1);
    EXPECT_EQ(rows.back().kind, model::ROW_SUBTOTAL);
}

TEST(Walk, AJanuaryStartFirstClosesTheEmptyYearBefore) {
    const model::Schedule s = loanSchedule();
    const auto rows =
        model::tableRows(s, model::tableContextOf(s, dateOf(1990, 1, 15)), model::EVERY_PERIOD);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].kind, model::ROW_PERIOD);
    EXPECT_EQ(rows[1].kind, model::ROW_SUBTOTAL);
    EXPECT_EQ(rows[1].year, 1989);
    EXPECT_EQ(rows[1].values[0], 0.0);
    EXPECT_EQ(rows[1].values[1], 0.0);
}

// 100 a month for a year at 12 %: 1 % a month, deposits at the start of each period.
model::Schedule depositSchedule(double inflation) {
    const auto out = model::gradedSavings({1, 0, 12, 1000, inflation, FREQ_MONTHLY, {}});
    model::Schedule s = model::scheduleOf(out.result);
    s.payment = 100;
    return s;
}

TEST(Walk, DepositRowsSubtotalsAndTotals) {
    const model::Schedule s = depositSchedule(0);
    struct Case {
        bool dated;
        model::Sampling sampling;
        size_t rows;
    } cases[] = {
        {false, model::EVERY_PERIOD, 13},   // 12 deposits, the total
        {false, model::YEARLY_SAMPLES, 2},  // one sample, the total
        {true, model::EVERY_PERIOD, 15},    // and the subtotals of 1989 and 1990
        {true, model::YEARLY_SAMPLES, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dated << " " << c.sampling);
        const model::FirstDate first =
            c.dated ? model::FirstDate(dateOf(1989, 11, 15)) : std::nullopt;
        const auto rows = model::tableRows(s, model::tableContextOf(s, first), c.sampling);
        ASSERT_EQ(rows.size(), c.rows);
        const Row& total = rows.back();
        EXPECT_EQ(total.kind, model::ROW_TOTAL);
        ASSERT_EQ(total.valueCount, 2);
        EXPECT_NEAR(total.values[0], 1200, 1e-9);
        // 100 × 1.01 × (1.01^12 − 1) / 0.01 − 1,200
        EXPECT_NEAR(total.values[1], 80.9328, 5e-5);
        const auto periods =
            ofKind(rows, c.sampling == model::EVERY_PERIOD ? model::ROW_PERIOD : model::ROW_SAMPLE);
        const Row& last = periods.back();
        EXPECT_NEAR(last.values[2], 1280.9328, 5e-5);
        if (c.sampling == model::YEARLY_SAMPLES) {
            // A level plan's sample shows the year's deposits and interest.
            EXPECT_NEAR(last.values[0], 1200, 1e-9);
            EXPECT_NEAR(last.values[1], 80.9328, 5e-5);
        }
        if (!c.dated) continue;
        // Rows carry the date at the end of their period: the first 1989-12-15. The deposit
        // of the period that reached 1990 was made in 1989; its interest belongs to 1990.
        const auto subtotals = ofKind(rows, model::ROW_SUBTOTAL);
        ASSERT_EQ(subtotals.size(), 2u);
        const Row& y1989 = subtotals.front();
        EXPECT_EQ(y1989.year, 1989);
        EXPECT_NEAR(y1989.values[0], 1.00, 1e-9);
        EXPECT_NEAR(y1989.values[1], 200, 1e-9);
        EXPECT_EQ(subtotals.back().year, 1990);
        EXPECT_TRUE(subtotals.back().last);
        if (c.sampling == model::EVERY_PERIOD) {
            EXPECT_EQ(periods.front().date.year, 1989);
            EXPECT_EQ(periods.front().date.month, 12);
        }
    }
}

TEST(Walk, GradedDepositsRiseAfterEachYearAndSamplesShowTheOneInForce) {
    model::Schedule s = depositSchedule(10);
    s.n = 25;
    const auto ctx = model::tableContextOf(s, {});
    const auto every = model::tableRows(s, ctx, model::EVERY_PERIOD);
    EXPECT_EQ(every[11].values[0], 100);
    EXPECT_EQ(every[12].values[0], 110);
    EXPECT_EQ(every[24].values[0], 121);
    const auto yearly = model::tableRows(s, ctx, model::YEARLY_SAMPLES);
    ASSERT_EQ(yearly.size(), 4u);  // 12, 24, 25 and the total
    EXPECT_EQ(yearly[1].values[0], 110);
    EXPECT_EQ(yearly[2].values[0], 121);
    EXPECT_NEAR(yearly[3].values[0], 1200 + 1320 + 121, 1e-9);
}

TEST(Walk, SingleSumAndWithdrawalTables) {
    const auto sum = model::futureValueOfSum({1, 0, 12, 1000, FREQ_MONTHLY, {}});
    const model::Schedule ss = model::scheduleOf(sum.result);
    const auto rows = model::tableRows(ss, model::tableContextOf(ss, {}), model::YEARLY_SAMPLES);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NEAR(rows[0].values[1], sum.result.futureValue, 1e-9);  // the balance
    EXPECT_NEAR(rows[0].values[0], sum.result.interest, 1e-9);     // the year's interest
    EXPECT_EQ(rows[1].kind, model::ROW_TOTAL);
    ASSERT_EQ(rows[1].valueCount, 1);
    EXPECT_NEAR(rows[1].values[0], sum.result.interest, 1e-9);

    // A starting balance used up by the planner's withdrawals; no totals.
    const auto plan = model::withdrawalPlanner({6, 0, 7.5, 20000, 0, FREQ_MONTHLY, {}});
    const model::Schedule ws = model::scheduleOf(plan.result);
    const auto wrows = model::tableRows(ws, model::tableContextOf(ws, {}), model::EVERY_PERIOD);
    ASSERT_EQ(wrows.size(), 72u);
    EXPECT_EQ(wrows[0].values[0], 345.80);
    EXPECT_DOUBLE_EQ(wrows[0].values[1], 125.00);  // 20,000 × 0.075 / 12
    EXPECT_NEAR(wrows.back().values[2], 0.0, 0.5);
}

TEST(Walk, AVisitorStopsTheWalk) {
    const model::Schedule s = loanSchedule();
    int seen = 0;
    const bool complete = model::walkTable(s, model::tableContextOf(s, {}), model::EVERY_PERIOD,
                                           [&seen](const Row&) { return ++seen < 5; });
    EXPECT_FALSE(complete);
    EXPECT_EQ(seen, 5);
}

TEST(Walk, DatesTooLateOnlyWithDates) {
    EXPECT_FALSE(model::datesTooLate(model::SCHED_AMORTIZATION, FREQ_MONTHLY, {}, 65535));
    // Loans date their first payment with the first date, deposits a period later.
    EXPECT_FALSE(
        model::datesTooLate(model::SCHED_AMORTIZATION, FREQ_MONTHLY, dateOf(9999, 1, 1), 12));
    EXPECT_TRUE(model::datesTooLate(model::SCHED_DEPOSITS, FREQ_MONTHLY, dateOf(9999, 1, 1), 12));
}

}  // namespace
