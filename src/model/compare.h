// The loan comparison chart: loan payments in rows in which one input (the duration, the
// rate or the amount) steps by an increment while the others stay fixed.
#pragma once

#include <vector>

#include "model/model.h"

namespace model {

// Which input the chart varies.
enum ComparedInput : int {
    VARY_DURATION = 0,
    VARY_RATE = 1,
    VARY_AMOUNT = 2,
};

struct ComparisonInput {
    double years = 0.0;  // the duration in whole years
    Percent rate = 0.0;
    Money amount = 0.0;
    int frequency = finance::FREQ_MONTHLY;
    ComparedInput varying = VARY_DURATION;
    double increment = 0.0;
};

struct ComparisonRow {
    double years = 0.0;
    Percent rate = 0.0;
    Money amount = 0.0;
    Money payment = 0.0;        // unrounded
    Money totalInterest = 0.0;  // payment × P × years − amount
};

// Refused (REJ_INPUTS) with a zero duration or amount, or a rate above 99.
Rejection comparisonRejection(const ComparisonInput& in);

// The payment for amount at rate % over years, paid P times a year:
// amount / ((1 − (1 + i)^−n) / i) with i = rate / (100 P), n = P × years; amount / n
// without interest.
Money comparisonPayment(Money amount, Percent rate, double years, int frequency);

// The row for the inputs as they stand.
ComparisonRow comparisonRow(const ComparisonInput& in);

// The rows of a chart shown twelve to a screen.
inline constexpr unsigned kComparisonRowsPerScreen = 12;

// count rows, the first `screen` screens further on (the varied input raised by
// screen × increment × 12 at once), each next row an increment further (added to the
// varied input row by row, as the chart has always summed it).
std::vector<ComparisonRow> comparisonChart(const ComparisonInput& in, unsigned screen,
                                           unsigned count);

}  // namespace model
