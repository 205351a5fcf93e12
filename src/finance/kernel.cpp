#include "finance/kernel.h"

#include <cmath>
#include <cstdint>

namespace finance {

namespace {

// (1 + r)^n with the count converted exactly to a real.
double growth(Rate r, double n) {
    return std::pow(1.0 + r, n);
}

}  // namespace

Money annuityDueFutureValue(Money payment, Rate r, PeriodCount n) {
    // The count plus one is taken on 16 bits: 65535 + 1 is 0.
    const PeriodCount nPlusOne = static_cast<PeriodCount>(n + 1);
    const double p = growth(r, nPlusOne) - 1.0;
    if (p > 0.0 && r > 0.0) return p / r * payment - payment;
    // The undiscounted sum, formed as A × n + A − A like the formula's last step.
    return payment * n + payment - payment;
}

Money annuityPresentValue(Money payment, Rate r, PeriodCount n) {
    const double q = growth(r, n);
    if (q > 0.0 && r > 0.0) return (1.0 - 1.0 / q) / r * payment;
    return n * payment;
}

Money presentValueOfSum(Money amount, Rate r, PeriodCount n) {
    const double q = growth(r, n);
    if (q > 0.0 && r > 0.0) return (1.0 / q) * amount;
    return amount;
}

Money futureValueOfSum(Money amount, Rate r, PeriodCount n) {
    return growth(r, n) * amount;
}

Money gradedAnnuityPresentValue(Money firstPayment, Percent grade, Percent annualRate,
                                PeriodCount n, PeriodCount periodsPerYear) {
    const PeriodCount k = periodsPerYear;
    // Without periods per year there are no yearly blocks to step through.
    if (k == 0) return 0.0;
    const double g = grade / 100.0;
    // 100 × k is a 16-bit product (it only wraps for k above 655).
    const PeriodCount hundredK = static_cast<PeriodCount>(100 * k);
    const Rate r = annualRate / hundredK;

    Money current = firstPayment;
    Money total = 0.0;
    // Periods already valued, kept wider than 16 bits so that the last step past a count
    // near 65535 ends the loop instead of wrapping back below n. Within the loop the
    // block offset is below n and so fits a PeriodCount.
    uint32_t done = 0;
    while (done < n) {
        const uint32_t left = n - done;
        const PeriodCount count = left >= k ? k : static_cast<PeriodCount>(left);
        Money v = annuityPresentValue(current, r, count);
        if (done != 0) v = presentValueOfSum(v, r, static_cast<PeriodCount>(done));
        total = total + v;
        current = current * g + current;
        done += k;
    }
    return total;
}

Money sinkingFundDeposit(Money goal, Percent annualRate, PeriodCount n,
                         PeriodCount periodsPerYear) {
    const Rate r = annualRate / (100.0 * periodsPerYear);
    const double b = 1.0 + r;
    // n + 1 on 16 bits, as in annuityDueFutureValue.
    const PeriodCount nPlusOne = static_cast<PeriodCount>(n + 1);
    const double p = std::pow(b, static_cast<double>(nPlusOne)) - b;
    if (r > 0.0 && b > 0.0) {
        const double x = p / r;
        return goal / x;
    }
    if (goal > 0.0) return goal / n;
    return 0.0;
}

Money gradedSinkingFundDeposit(Money goal, Percent grade, Percent annualRate, PeriodCount n,
                               PeriodCount periodsPerYear) {
    const PeriodCount k = periodsPerYear;
    const double g = grade / 100.0;
    const Rate r = annualRate / (100.0 * k);
    double m = 1.0;  // this year's deposit per period, relative to the first year's
    double f = 0.0;  // end value of the deposits so far, for a first-year deposit of 1
    // Wider than 16 bits so that a count near 65535 cannot wrap the loop back; and with
    // k = 0 no period is ever reached, so there is nothing to loop over.
    uint32_t done = 0;
    while (k != 0 && done < n) {
        const uint32_t left = n - done;
        const uint32_t periods = left < k ? left : k;
        for (uint32_t i = 0; i < periods; ++i) {
            // The deposit comes first, then the whole balance earns one period's interest.
            f = (f + m) + (f + m) * r;
        }
        m = m * g + m;
        done += k;
    }
    if (f > 0.0) return goal / f;
    return goal / n;
}

Money amortizingPayment(Money presentValue, Rate r, PeriodCount n) {
    if (r == 0.0) return presentValue / n;
    const double p = growth(r, n) - 1.0;
    return (r / p + r) * presentValue;
}

double annuityPresentValueFactor(double n, Rate r) {
    return (1.0 - growth(r, -n)) / r;
}

Money loanPayment(Money amount, Rate r, double n) {
    return amount / annuityPresentValueFactor(n, r);
}

Money roundToCents(Money x) {
    // The half cent is added in floating point, so a fraction stored just below .xx5
    // stays below the next cent after the addition (2.675 gives 2.67).
    if (std::fabs(x) < 4.0e15) {
        // The integer and fractional parts exactly as modf gives them, and the cents as
        // trunc gives them, without the library calls: below 2^52 the casts truncate and
        // the subtraction is exact; zeros keep their signs as modf's and trunc's do.
        const double i = std::copysign(static_cast<double>(static_cast<int64_t>(x)), x);
        const double f = x - i;
        if (f == 0.0) return x;
        const double scaled = (f + 0.005) * 100.0;
        const double cents =
            std::copysign(static_cast<double>(static_cast<int64_t>(scaled)), scaled);
        return cents / 100.0 + i;
    }
    double i = 0.0;
    const double f = std::modf(x, &i);
    if (f == 0.0) return x;  // whole numbers and infinities
    // std::trunc rather than a cast to an integer keeps NaN a NaN instead of undefined
    // behaviour.
    const double cents = std::trunc((f + 0.005) * 100.0);
    return cents / 100.0 + i;
}

}  // namespace finance
