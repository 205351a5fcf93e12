/*
 * Builds the loan comparison chart. comparisonChart copies the input, uses varied to choose the
 * one field that steps, and builds each row with comparisonRow, which takes its payment from
 * comparisonPayment. comparisonRejection checks the inputs separately; the chart does not call it.
 */
#include "model/compare.h"

namespace model {

namespace {

// Returns a reference to the stepped field, so callers can raise it in place. Any value other than
// rate or amount, VARY_DURATION included, selects years.
double& varied(ComparisonInput& in) {
    switch (in.varying) {
        case VARY_RATE:
            return in.rate;
        case VARY_AMOUNT:
            return in.amount;
        default:
            return in.years;
    }
}

}  // namespace

Rejection comparisonRejection(const ComparisonInput& in) {
    // The comparison has no months input, so 0 months goes to the shared check.
    return termAmountRateRejected(in.years, 0.0, in.rate, in.amount) ? REJ_INPUTS : REJ_NONE;
}

Money comparisonPayment(Money amount, Percent rate, double years, int frequency) {
    const int perYear = finance::periodsPerYear(frequency);
    const double n = perYear * years;
    const Rate i = finance::periodRate(rate, perYear);
    // Without interest the formula would divide zero by zero: the payments then just
    // share the amount, as the other payment formulas do.
    if (i == 0) return amount / n;
    return finance::loanPayment(amount, i, n);
}

ComparisonRow comparisonRow(const ComparisonInput& in) {
    const int frequency = validFrequency(in.frequency);
    const int perYear = finance::periodsPerYear(frequency);
    ComparisonRow row;
    row.years = in.years;
    row.rate = in.rate;
    row.amount = in.amount;
    row.payment = comparisonPayment(in.amount, in.rate, in.years, frequency);
    // Uses the unrounded payment times the number of periods. Monthly over 2 years multiplies by
    // 24.
    row.totalInterest = row.payment * (perYear * in.years) - in.amount;
    return row;
}

std::vector<ComparisonRow> comparisonChart(const ComparisonInput& in, unsigned screen,
                                           unsigned count) {
    ComparisonInput at = in;
    // Skips whole screens at once. Screen 2 with increment 0.5 and 12 rows a screen raises the
    // field by 12 before the first row.
    if (screen != 0) varied(at) += screen * in.increment * kComparisonRowsPerScreen;
    std::vector<ComparisonRow> rows;
    rows.reserve(count);
    for (unsigned r = 0; r < count; ++r) {
        rows.push_back(comparisonRow(at));
        // Added after each row, so row r holds the start plus r increments summed one at a time.
        varied(at) += in.increment;
    }
    return rows;
}

}  // namespace model
