#include "finance/tvm.h"

#include <cmath>
#include <optional>

namespace finance {

namespace {

// (1 + r)^n − 1 without the cancellation near r = 0.
double growthLessOne(double n, double r) {
    return std::expm1(n * std::log1p(r));
}

// The end value of 1 paid at the end of each of n periods: ((1 + r)^n − 1) / r, n at r = 0.
double annuityFactor(double n, double r) {
    return r == 0 ? n : growthLessOne(n, r) / r;
}

double dueFactor(double r, bool due) {
    return due ? 1 + r : 1.0;
}

std::optional<double> finite(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

std::optional<double> solvePayment(double n, double r, const TvmValues& v, bool due) {
    const double perPayment = dueFactor(r, due) * annuityFactor(n, r);
    if (perPayment == 0) return std::nullopt;
    return finite(-(v.fv + v.pv * (1 + growthLessOne(n, r))) / perPayment);
}

std::optional<double> solvePresentValue(double n, double r, const TvmValues& v, bool due) {
    const double g = 1 + growthLessOne(n, r);
    if (g == 0) return std::nullopt;
    return finite(-(v.fv + v.pmt * dueFactor(r, due) * annuityFactor(n, r)) / g);
}

std::optional<double> solveFutureValue(double n, double r, const TvmValues& v, bool due) {
    return finite(
        -(v.pv * (1 + growthLessOne(n, r)) + v.pmt * dueFactor(r, due) * annuityFactor(n, r)));
}

// g = (1 + r)^n from pv × g + c × (g − 1) + fv = 0 with c = pmt × (1 + r t) / r; a term
// exists only for a positive g (a payment that never covers the interest has none), and a
// count of periods is never negative.
std::optional<double> solveTerm(double r, const TvmValues& v, bool due) {
    double n = 0;
    if (r == 0) {
        if (v.pmt == 0) return std::nullopt;
        n = -(v.pv + v.fv) / v.pmt;
    } else {
        const double c = v.pmt * dueFactor(r, due) / r;
        if (v.pv + c == 0) return std::nullopt;
        const double g = (c - v.fv) / (v.pv + c);
        if (!(g > 0)) return std::nullopt;
        n = std::log(g) / std::log1p(r);
    }
    if (!(n >= 0)) return std::nullopt;
    return finite(n + 0.0);  // + 0.0 turns −0 into 0
}

// Periodic rates tried for a sign change of the balance, in increasing order.
constexpr double kRateGrid[] = {
    -0.999, -0.99, -0.9,  -0.75, -0.5, -0.3, -0.2, -0.1, -0.05, -0.02, -0.01, -0.005,
    -0.002, -1e-3, -1e-4, -1e-5, 0,    1e-5, 1e-4, 1e-3, 0.002, 0.005, 0.01,  0.02,
    0.05,   0.1,   0.2,   0.3,   0.5,  0.75, 1,    2,    5,     10,    100,   1000,
};

struct Bracket {
    double lo, hi, flo;
};

// The sign change of the grid nearest a rate of 0, or a grid rate that solves exactly.
std::optional<Bracket> findBracket(double n, const TvmValues& v, bool due, double& exact) {
    std::optional<Bracket> best;
    double prevRate = 0, prevF = 0;
    bool havePrev = false;
    exact = NAN;
    for (double r : kRateGrid) {
        const double f = tvmBalance(n, r, v.pv, v.pmt, v.fv, due);
        if (!std::isfinite(f)) {
            havePrev = false;
            continue;
        }
        if (f == 0 && (std::isnan(exact) || std::fabs(r) < std::fabs(exact))) exact = r;
        if (havePrev && (prevF < 0) != (f < 0) && prevF != 0 && f != 0) {
            const double nearness = std::fmin(std::fabs(prevRate), std::fabs(r));
            if (!best || nearness < std::fmin(std::fabs(best->lo), std::fabs(best->hi)))
                best = Bracket{prevRate, r, prevF};
        }
        prevRate = r;
        prevF = f;
        havePrev = true;
    }
    return best;
}

// Secant steps inside the bracket; a bisection whenever a step leaves it or the bracket
// failed to halve over the last two steps, so the width always shrinks.
double narrowBracket(Bracket b, double n, const TvmValues& v, bool due) {
    double x0 = b.lo, f0 = b.flo;
    double x1 = b.hi, f1 = tvmBalance(n, b.hi, v.pv, v.pmt, v.fv, due);
    double widthTwoStepsAgo = b.hi - b.lo, widthOneStepAgo = widthTwoStepsAgo;
    for (int step = 0; step < 400 && b.hi - b.lo > kTvmRateTolerance; ++step) {
        double x = f1 != f0 ? x1 - f1 * (x1 - x0) / (f1 - f0) : NAN;
        const bool slow = b.hi - b.lo > 0.5 * widthTwoStepsAgo;
        if (!(x > b.lo && x < b.hi) || slow) x = 0.5 * (b.lo + b.hi);
        const double f = tvmBalance(n, x, v.pv, v.pmt, v.fv, due);
        if (f == 0) return x;
        if ((f < 0) == (b.flo < 0)) {
            b.lo = x;
            b.flo = f;
        } else {
            b.hi = x;
        }
        widthTwoStepsAgo = widthOneStepAgo;
        widthOneStepAgo = b.hi - b.lo;
        x0 = x1;
        f0 = f1;
        x1 = x;
        f1 = f;
    }
    return 0.5 * (b.lo + b.hi);
}

std::optional<double> solveRate(double n, const TvmValues& v, bool due) {
    if (!(n > 0)) return std::nullopt;
    double exact = NAN;
    const std::optional<Bracket> bracket = findBracket(n, v, due, exact);
    if (!std::isnan(exact) &&
        (!bracket || std::fabs(exact) <= std::fmin(std::fabs(bracket->lo), std::fabs(bracket->hi))))
        return exact;
    if (!bracket) return std::nullopt;
    return narrowBracket(*bracket, n, v, due);
}

}  // namespace

double tvmBalance(double n, double r, double pv, double pmt, double fv, bool due) {
    return pv * (1 + growthLessOne(n, r)) + pmt * dueFactor(r, due) * annuityFactor(n, r) + fv;
}

TvmSolution solveTvm(const TvmProblem& p) {
    TvmSolution s;
    s.values = p.values;
    const double r = p.values.yearlyPercent / 100 / p.periodsPerYear;
    std::optional<double> x;
    switch (p.unknown) {
        case TVM_N:
            x = solveTerm(r, p.values, p.due);
            break;
        case TVM_RATE: {
            const std::optional<double> periodic = solveRate(p.values.n, p.values, p.due);
            if (periodic) x = *periodic * p.periodsPerYear * 100;
            break;
        }
        case TVM_PV:
            x = solvePresentValue(p.values.n, r, p.values, p.due);
            break;
        case TVM_PMT:
            x = solvePayment(p.values.n, r, p.values, p.due);
            break;
        case TVM_FV:
            x = solveFutureValue(p.values.n, r, p.values, p.due);
            break;
    }
    if (!x) return s;
    double* slot[] = {&s.values.n, &s.values.yearlyPercent, &s.values.pv, &s.values.pmt,
                      &s.values.fv};
    *slot[p.unknown] = *x;
    s.outcome = TVM_SOLVED;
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

}  // namespace finance
