// Cash flows: amounts one period apart or on calendar dates, what they are worth today at a
// rate (net present value), the rates at which they are worth nothing (rates of return), the
// modified rate of return and how long they take to pay back.
//
// Every flow stands at a time in periods from the first: periodic flows at 0, 1, 2 ...;
// dated flows at their days after the earliest date divided by 365. A flow at time t is
// worth a × (1 + r)^−t today, so the first flow is never discounted.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "finance/dates.h"
#include "model/model.h"

namespace model {

// The most flows a list or a file may hold.
inline constexpr size_t kMaxCashFlows = 100000;
// Amounts: at most this many integer digits and 2 decimals, with a sign where negative.
inline constexpr int kCashFlowDigits = 10;
inline constexpr int kFirstFlowYear = 1900;
inline constexpr int kLastFlowYear = 9999;

struct CashFlow {
    Money amount = 0;
    bool dated = false;
    finance::PlanDate date{};  // dated flows only
    int32_t day = 0;           // dated flows: days since 1900-01-01
};

// Flows read from text, or why not: the line (1 from the first; 0 for a list on the command
// line, where item names the amount from 1) and what is wrong with it.
struct FlowsRead {
    std::vector<CashFlow> flows;
    std::string error;  // empty when read
    int line = 0;
    int item = 0;
    bool ok() const { return error.empty(); }
};

// Amounts separated by commas ("-1000,300,400"), one period apart.
FlowsRead readAmountList(std::string_view text);

// Lines "YYYY-MM-DD,AMOUNT" (an optional header line first: a first line that does not
// begin with a digit; blank lines ignored; LF or CR LF ends; a byte order mark before it
// all skipped), in any order of dates: the flows come back sorted by date, flows of one day in the
// order of their lines.
FlowsRead readDatedFlows(std::string_view bytes);

// The day number of a date: days since 1900-01-01.
int32_t dayNumber(int year, int month, int day);

// The flows' times in periods: the index for periodic flows, days after the earliest / 365
// for dated ones (which are sorted by date).
std::vector<double> flowTimes(std::span<const CashFlow> flows);

// Σ a × (1 + rate)^−t. rate is a fraction per period (a year for dated flows).
double netPresentValue(std::span<const CashFlow> flows, std::span<const double> times, double rate);

// Every rate in (−1, +∞) at which the net present value is zero, ascending.
std::vector<double> ratesOfReturn(std::span<const CashFlow> flows, std::span<const double> times);

// Why no rate of return exists (flows all of one sign, ...), for a message.
std::string noRateReason(std::span<const CashFlow> flows);

// The rate nearest 0 of the rates (which are not empty).
double rateNearestZero(std::span<const double> rates);

// The modified rate of return of periodic flows: the negative flows discounted to the start
// at the finance rate, the positive ones grown to the last period at the reinvestment rate.
// None without a negative and a positive flow or with a single period.
std::optional<double> modifiedRateOfReturn(std::span<const CashFlow> flows, double financeRate,
                                           double reinvestRate);

// The time at which the running total (of the flows, or of their present values at the rate
// when discounted) turns non-negative for good, between two flows by linear interpolation;
// none when it ends below zero.
std::optional<double> paybackTime(std::span<const CashFlow> flows, std::span<const double> times,
                                  std::optional<double> discountRate);

struct FlowTotals {
    Money in = 0;   // the positive flows
    Money out = 0;  // the negative flows, as a negative sum
    Money net = 0;
};
FlowTotals flowTotals(std::span<const CashFlow> flows);

// One table row's figures for a flow.
struct FlowRow {
    double discountFactor = 1;
    Money presentValue = 0;
    Money cumulativeNet = 0;
    Money cumulativePresentValue = 0;
};
std::vector<FlowRow> flowRows(std::span<const CashFlow> flows, std::span<const double> times,
                              double rate);

}  // namespace model
