#include "finance/tvm.h"

#include <cmath>
#include <vector>

#include "finance/roots.h"

namespace finance {

namespace {

// c × x, 0 when c is 0 even where x overflows (a quantity that is 0 adds nothing).
double scaled(double c, double x) {
    return c == 0 ? 0.0 : c * x;
}

// (1 + r)^n − 1 without the cancellation near r = 0; 0 for n = 0 even at r = −1.
double growthLessOne(double n, double r) {
    return n == 0 ? 0.0 : std::expm1(n * std::log1p(r));
}

// (1 + r)^m, also at r = −1 where the logarithm has no value. (Not 1 + growthLessOne:
// that loses every digit of a power far below 1.)
double power(double r, double m) {
    return r == -1 ? std::pow(0.0, m) : std::exp(m * std::log1p(r));
}

// The end value of 1 paid at the end of each of n periods: ((1 + r)^n − 1) / r, n at r = 0.
double annuityFactor(double n, double r) {
    return r == 0 ? n : growthLessOne(n, r) / r;
}

// The value today of the same: (1 − (1 + r)^−n) / r, n at r = 0.
double discountFactor(double n, double r) {
    return r == 0 ? n : -growthLessOne(-n, r) / r;
}

double dueFactor(double r, bool due) {
    return due ? 1 + r : 1.0;
}

// d/dr ((1 + r)^m − 1) / r. Where m r is small the closed form
// (m (1 + r)^(m−1) r − ((1 + r)^m − 1)) / r² cancels; there it is the series
// sum over k ≥ 2 of C(m, k) (k − 1) r^(k−2), whose terms shrink by about m r each.
double quotientSlope(double m, double r) {
    if (std::fabs(m * r) < 0.05 && std::fabs(r) < 0.05) {
        double binomial = m * (m - 1) / 2, rk = 1, sum = 0;
        for (int k = 2; k < 60; ++k) {
            const double term = binomial * (k - 1) * rk;
            sum += term;
            if (std::fabs(term) <= 1e-17 * std::fabs(sum)) break;
            binomial *= (m - k) / (k + 1);
            rk *= r;
        }
        return sum;
    }
    return (m * power(r, m - 1) * r - growthLessOne(m, r)) / (r * r);
}

// ---- The equation in two forms ------------------------------------------------------------
// For rates from 0 up, the values discounted to today (no term grows without bound):
//   H(r) = pv + pmt (1 + r t) (1 − (1 + r)^−n) / r + fv (1 + r)^−n
// below 0 the values grown to the end (no term grows as r nears −1):
//   F(r) = pv (1 + r)^n + pmt (1 + r t) ((1 + r)^n − 1) / r + fv
// F = H × (1 + r)^n, so both have the same roots.

struct Terms {
    double pv, annuity, fv;  // the three terms of the form for the rate

    double sum() const { return pv + annuity + fv; }
    double size() const { return std::fabs(pv) + std::fabs(annuity) + std::fabs(fv); }
};

Terms termsAt(double n, double r, const TvmValues& v, bool due) {
    if (r >= 0)
        return {v.pv, scaled(v.pmt, dueFactor(r, due) * discountFactor(n, r)),
                scaled(v.fv, power(r, -n))};
    return {scaled(v.pv, power(r, n)), scaled(v.pmt, dueFactor(r, due) * annuityFactor(n, r)),
            v.fv};
}

// Whether the equation balances at r: to kTvmResidualTolerance of the size of its terms.
bool balances(double n, double r, const TvmValues& v, bool due) {
    if (!(r >= -1) || !(n >= 0)) return false;
    const Terms t = termsAt(n, r, v, due);
    const double residual = t.sum(), size = t.size();
    return std::isfinite(residual) && std::isfinite(size) &&
           std::fabs(residual) <= kTvmResidualTolerance * size;
}

// H'(r) and F'(r).
double presentFormSlope(double n, double r, const TvmValues& v, bool due) {
    const double t = due ? 1 : 0;
    const double a = discountFactor(n, r), aSlope = -quotientSlope(-n, r);
    return v.pmt * (t * a + dueFactor(r, due) * aSlope) + scaled(v.fv, -n * power(r, -n - 1));
}

double futureFormSlope(double n, double r, const TvmValues& v, bool due) {
    const double t = due ? 1 : 0;
    const double a = annuityFactor(n, r), aSlope = quotientSlope(n, r);
    return scaled(v.pv, n * power(r, n - 1)) + v.pmt * (t * a + dueFactor(r, due) * aSlope);
}

// ---- Closed forms ----------------------------------------------------------------------------
// Each gives NaN where no value solves and an infinity where the value overflows. The
// grown form is tried first; where its growth overflows (a long term at a high rate) the
// discounted form gives the same value.

double solvePayment(double n, double r, const TvmValues& v, bool due) {
    const double perPayment = dueFactor(r, due) * annuityFactor(n, r);
    if (perPayment == 0) return NAN;
    const double x = -(v.fv + scaled(v.pv, power(r, n))) / perPayment;
    if (std::isfinite(x) || r < 0) return x;
    return -(v.pv + scaled(v.fv, power(r, -n))) / (dueFactor(r, due) * discountFactor(n, r));
}

double solvePresentValue(double n, double r, const TvmValues& v, bool due) {
    const double g = power(r, n);
    if (r == -1 && g == 0) return NAN;  // nothing of today's value is left to count
    const double rest = v.fv + scaled(v.pmt, dueFactor(r, due) * annuityFactor(n, r));
    if (rest == 0) return 0;
    const double x = -rest / g;
    if (std::isfinite(x) || r < 0) return x;
    return -(scaled(v.pmt, dueFactor(r, due) * discountFactor(n, r)) + scaled(v.fv, power(r, -n)));
}

double solveFutureValue(double n, double r, const TvmValues& v, bool due) {
    if (!(r >= -1)) return NAN;
    const double x =
        -(scaled(v.pv, power(r, n)) + scaled(v.pmt, dueFactor(r, due) * annuityFactor(n, r)));
    return std::isnan(x) ? INFINITY : x;  // growth beyond a double on both sides
}

// From pv g + c (g − 1) + fv = 0 with g = (1 + r)^n and c = pmt (1 + r t) / r:
//   g − 1 = −r (pv + fv) / (r pv + pmt (1 + r t)),   n = log1p(g − 1) / log1p(r)
// which keeps its precision however near 0 the rate is. A count is never negative and
// never endless.
double solveTerm(double r, const TvmValues& v, bool due) {
    double n = NAN;
    if (r == 0) {
        if (v.pmt == 0) return NAN;
        n = -(v.pv + v.fv) / v.pmt;
    } else {
        const double denominator = r * v.pv + v.pmt * dueFactor(r, due);
        if (denominator == 0) return NAN;
        n = std::log1p(-r * (v.pv + v.fv) / denominator) / std::log1p(r);
    }
    if (!(n >= 0) || std::isinf(n)) return NAN;
    return n + 0.0;  // + 0.0 turns −0 into 0
}

// Every periodic rate that solves, ascending: the roots of F from −1 to 0 and of H from 0
// up. A turning point whose value is within 1e-12 of the size of the values from 0 is a
// double root.
std::vector<double> solveRates(double n, const TvmValues& v, bool due) {
    if (!(n > 0)) return {};
    if (v.pv == 0 && v.pmt == 0 && v.fv == 0) return {0.0};  // any rate; 0 is the nearest
    RootSearch search;
    search.relativeTolerance = 0;  // as narrow as doubles go, well within kTvmRateTolerance
    search.touch =
        1e-12 * (std::fabs(v.pv) + 2 * std::fabs(v.pmt) * std::fmax(n, 1) + std::fabs(v.fv));
    std::vector<double> rates = findRoots([&](double r) { return termsAt(n, r, v, due).sum(); },
                                          [&](double r) { return futureFormSlope(n, r, v, due); },
                                          rateScanPoints(RATES_BELOW_ZERO), search);
    const std::vector<double> above =
        findRoots([&](double r) { return termsAt(n, r, v, due).sum(); },
                  [&](double r) { return presentFormSlope(n, r, v, due); },
                  rateScanPoints(RATES_ABOVE_ZERO), search);
    for (double r : above)
        if (rates.empty() || r != rates.back()) rates.push_back(r);  // 0 is in both scans
    // Where every term comes out 0 because a power fell below the smallest double the
    // equation is 0 only in the arithmetic: no root there (at −100 % a period it truly is).
    std::erase_if(rates, [&](double r) {
        return !balances(n, r, v, due) || (r != -1 && termsAt(n, r, v, due).size() == 0);
    });
    return rates;
}

// The rate nearest 0 (the positive one of two as near).
double nearestZero(const std::vector<double>& rates) {
    double best = rates.front();
    for (double r : rates)
        if (std::fabs(r) < std::fabs(best) || (std::fabs(r) == std::fabs(best) && r > best))
            best = r;
    return best;
}

}  // namespace

double tvmBalance(double n, double r, double pv, double pmt, double fv, bool due) {
    return pv * power(r, n) + pmt * dueFactor(r, due) * annuityFactor(n, r) + fv;
}

bool tvmSolves(const TvmValues& v, int periodsPerYear, bool due) {
    return balances(v.n, v.yearlyPercent / 100 / periodsPerYear, v, due);
}

TvmSolution solveTvm(const TvmProblem& p) {
    TvmSolution s;
    s.values = p.values;
    const double r = p.values.yearlyPercent / 100 / p.periodsPerYear;
    const TvmValues& v = p.values;
    double x = NAN;
    switch (p.unknown) {
        case TVM_N:
            x = solveTerm(r, v, p.due);
            break;
        case TVM_RATE: {
            const std::vector<double> periodic = solveRates(v.n, v, p.due);
            if (periodic.empty()) return s;
            for (double rate : periodic) s.rates.push_back(rate * p.periodsPerYear * 100);
            s.values.yearlyPercent = nearestZero(periodic) * p.periodsPerYear * 100;
            s.outcome = TVM_SOLVED;
            return s;
        }
        case TVM_PV:
            x = solvePresentValue(v.n, r, v, p.due);
            break;
        case TVM_PMT:
            x = solvePayment(v.n, r, v, p.due);
            break;
        case TVM_FV:
            x = solveFutureValue(v.n, r, v, p.due);
            break;
    }
    if (std::isinf(x)) s.outcome = TVM_OUT_OF_RANGE;
    if (!std::isfinite(x)) return s;
    double* slot[] = {&s.values.n, &s.values.yearlyPercent, &s.values.pv, &s.values.pmt,
                      &s.values.fv};
    *slot[p.unknown] = x + 0.0;
    if (tvmSolves(s.values, p.periodsPerYear, p.due)) s.outcome = TVM_SOLVED;
    return s;
}

const char* tvmNoSolutionText(TvmQuantity unknown) {
    switch (unknown) {
        case TVM_N:
            return "No number of periods solves the time-value equation for these values.";
        case TVM_RATE:
            return "No interest rate solves the time-value equation for these values.";
        case TVM_PV:
            return "No present value solves the time-value equation for these values.";
        case TVM_PMT:
            return "No payment solves the time-value equation for these values.";
        case TVM_FV:
            return "No future value solves the time-value equation for these values.";
    }
    return "";
}

const char* tvmOutOfRangeText(TvmQuantity unknown) {
    switch (unknown) {
        case TVM_N:
            return "The number of periods for these values is too large to compute.";
        case TVM_RATE:
            return "The interest rate for these values is too large to compute.";
        case TVM_PV:
            return "The present value for these values is too large to compute.";
        case TVM_PMT:
            return "The payment for these values is too large to compute.";
        case TVM_FV:
            return "The future value for these values is too large to compute.";
    }
    return "";
}

}  // namespace finance
