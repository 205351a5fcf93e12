// The cash flows' values and rates of return.
#include "model/cash_flows.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "finance/roots.h"

namespace model {

namespace {

// The flows merged by time (amounts at one time summed, zeros dropped), in time order. A
// time is a whole number of ticks (periods, or days of dated flows) times the unit.
struct Terms {
    std::vector<double> amounts, times;
    std::vector<int64_t> ticks;
    double unit = 1;
};

Terms termsOf(std::span<const CashFlow> flows, std::span<const double> times) {
    Terms t;
    if (!flows.empty() && flows[0].dated) t.unit = 1.0 / 365;
    for (size_t i = 0; i < flows.size(); ++i) {
        const int64_t tick = flows[i].dated ? flows[i].day - flows[0].day : int64_t(i);
        if (!t.ticks.empty() && t.ticks.back() == tick) {
            t.amounts.back() += flows[i].amount;
            continue;
        }
        t.amounts.push_back(flows[i].amount);
        t.times.push_back(times[i]);
        t.ticks.push_back(tick);
    }
    Terms kept;
    kept.unit = t.unit;
    for (size_t i = 0; i < t.amounts.size(); ++i)
        if (t.amounts[i] != 0) {
            kept.amounts.push_back(t.amounts[i]);
            kept.times.push_back(t.times[i]);
            kept.ticks.push_back(t.ticks[i]);
        }
    return kept;
}

int signChanges(const Terms& t) {
    int changes = 0;
    for (size_t i = 1; i < t.amounts.size(); ++i)
        if ((t.amounts[i] > 0) != (t.amounts[i - 1] > 0)) ++changes;
    return changes;
}

// The net present value scaled so that it neither overflows near −1 nor underflows: below
// zero Σ a (1 + r)^(T − t) with T the last time, at and above zero Σ a (1 + r)^−t. Both
// have the net present value's sign and zeros. value and slope at r, computed together.
//
// The terms are taken from the largest growth (1 + r)^power down (from the last term below
// zero, from the first above), so that one that underflows is followed by smaller ones
// only. A term's growth is the one before it times (1 + r)^(∓gap) for gaps of fewer than
// kShortGaps ticks (each such factor computed once a call), and computed afresh every
// kResync terms and after a longer gap: a few ulps apart from the exact powers, at a
// fraction of their cost.
struct ScaledValue {
    static constexpr int64_t kShortGaps = 64;
    static constexpr size_t kResync = 32;
    const Terms& terms;
    bool below = false;

    // At the rate r = e^l − 1; the slope is by l.
    void at(double l, double& value, double& slope) const {
        const double top = below ? terms.times.back() : 0.0;
        std::array<double, kShortGaps> factor;
        factor.fill(0);
        double growth = 0;
        value = slope = 0;
        const size_t n = terms.amounts.size();
        const double step = (below ? 1 : -1) * terms.unit * l;  // log growth a tick further
        for (size_t k = 0; k < n; ++k) {
            const size_t i = below ? n - 1 - k : k;
            const double power = top - terms.times[i];
            const int64_t gap = k == 0  ? kShortGaps
                                : below ? terms.ticks[i + 1] - terms.ticks[i]
                                        : terms.ticks[i] - terms.ticks[i - 1];
            if (k % kResync == 0 || gap >= kShortGaps) {
                growth = std::exp(power * l);
            } else {
                double& f = factor[static_cast<size_t>(gap)];
                if (f == 0) f = std::exp(double(gap) * step);
                growth *= f;
            }
            const double v = terms.amounts[i] * growth;
            value += v;
            slope += power * v;
        }
    }
};

// Rates are sought by l = ln(1 + r), so that a rate near −1 is found to a relative
// precision of 1 + r, not of r, and astronomic ones stay in reach. The scan points of
// finance::rateScanPoints by l, without −1 itself.
std::vector<double> logScanPoints(std::initializer_list<finance::RateSide> sides) {
    std::vector<double> points;
    for (finance::RateSide side : sides)
        for (double r : finance::rateScanPoints(side))
            if (r > -1 && (points.empty() || std::log1p(r) > points.back()))
                points.push_back(std::log1p(r));
    return points;
}

std::vector<double> ratesOf(std::vector<double> logs) {
    for (double& l : logs) l = std::expm1(l);
    return logs;
}

// Each function evaluation computes value and slope at once; the root finder asks for the
// slope at the point it just asked the value of.
struct CachedValue {
    ScaledValue f;
    mutable double at = std::nan(""), value = 0, slope = 0;
    void fill(double r) const {
        if (r != at) {
            f.at(r, value, slope);
            at = r;
        }
    }
};

std::vector<double> roots(const Terms& terms, finance::RateSide side) {
    CachedValue c{ScaledValue{terms, side == finance::RATES_BELOW_ZERO}};
    const finance::RealFunction f = [&](double l) {
        c.fill(l);
        return c.value;
    };
    const finance::RealFunction df = [&](double l) {
        c.fill(l);
        return c.slope;
    };
    return ratesOf(finance::findRoots(f, df, logScanPoints({side})));
}

// With one sign change there is exactly one rate (the rule of signs holds for real powers):
// a search of the scan points for the sign change, then the root between them.
std::vector<double> singleRoot(const Terms& terms) {
    const std::vector<double> points = logScanPoints(
        {finance::RATES_BELOW_ZERO, finance::RATES_ABOVE_ZERO, finance::RATES_FAR_ABOVE});
    auto sign = [&](size_t k, double& v) {
        double slope = 0;
        ScaledValue{terms, points[k] < 0}.at(points[k], v, slope);
        return v > 0;
    };
    double vlo = 0, vhi = 0;
    size_t lo = 0, hi = points.size() - 1;
    const bool slo = sign(lo, vlo), shi = sign(hi, vhi);
    if (vlo == 0) return ratesOf({points[lo]});
    if (vhi == 0) return ratesOf({points[hi]});
    if (slo == shi) return {};
    while (hi - lo > 1) {
        const size_t mid = lo + (hi - lo) / 2;
        double v = 0;
        const bool s = sign(mid, v);
        if (v == 0) return ratesOf({points[mid]});
        (s == slo ? lo : hi) = mid;
        (s == slo ? vlo : vhi) = v;
    }
    // Zero is a scan point, so both ends lie on one side of it and share a scaling.
    const bool below = points[hi] <= 0;
    const finance::RealFunction g = [&](double l) {
        double v = 0, slope = 0;
        ScaledValue{terms, below}.at(l, v, slope);
        return v;
    };
    return ratesOf(
        {finance::bracketedRoot(g, points[lo], points[hi], g(points[lo]), g(points[hi]))});
}

}  // namespace

std::vector<double> flowTimes(std::span<const CashFlow> flows) {
    std::vector<double> times(flows.size());
    for (size_t i = 0; i < flows.size(); ++i)
        times[i] = flows[i].dated ? (flows[i].day - flows[0].day) / 365.0 : double(i);
    return times;
}

double netPresentValue(std::span<const CashFlow> flows, std::span<const double> times,
                       double rate) {
    const double l = std::log1p(rate);
    double sum = 0;
    for (size_t i = 0; i < flows.size(); ++i)
        if (flows[i].amount != 0) sum += flows[i].amount * std::exp(-times[i] * l);
    return sum;
}

std::vector<double> ratesOfReturn(std::span<const CashFlow> flows, std::span<const double> times) {
    const Terms terms = termsOf(flows, times);
    const int changes = signChanges(terms);
    if (changes == 0) return {};
    if (changes == 1) return singleRoot(terms);
    std::vector<double> rates = roots(terms, finance::RATES_BELOW_ZERO);
    for (const finance::RateSide side : {finance::RATES_ABOVE_ZERO, finance::RATES_FAR_ABOVE})
        for (double r : roots(terms, side))
            if (rates.empty() || r != rates.back()) rates.push_back(r);
    return rates;
}

std::string noRateReason(std::span<const CashFlow> flows) {
    bool in = false, out = false;
    for (const CashFlow& f : flows) {
        in = in || f.amount > 0;
        out = out || f.amount < 0;
    }
    if (!in && !out) return "no rate of return: every flow is zero";
    if (!in) return "no rate of return: every flow is paid out (none is positive)";
    if (!out) return "no rate of return: every flow is received (none is negative)";
    return "no rate of return: the net present value is not zero at any rate above -100 %";
}

double rateNearestZero(std::span<const double> rates) {
    return *std::min_element(rates.begin(), rates.end(),
                             [](double a, double b) { return std::fabs(a) < std::fabs(b); });
}

std::optional<double> modifiedRateOfReturn(std::span<const CashFlow> flows, double financeRate,
                                           double reinvestRate) {
    const size_t n = flows.size();
    double negatives = 0, positives = 0;
    for (size_t i = 0; i < n; ++i) {
        const double a = flows[i].amount;
        if (a < 0) negatives += a / std::pow(1 + financeRate, double(i));
        if (a > 0) positives += a * std::pow(1 + reinvestRate, double(n - 1 - i));
    }
    if (n < 2 || negatives == 0 || positives == 0) return std::nullopt;
    return std::pow(-positives / negatives, 1.0 / double(n - 1)) - 1;
}

std::optional<double> paybackTime(std::span<const CashFlow> flows, std::span<const double> times,
                                  std::optional<double> discountRate) {
    double running = 0;
    std::optional<double> when;
    for (size_t i = 0; i < flows.size(); ++i) {
        const double a = discountRate ? flows[i].amount * std::pow(1 + *discountRate, -times[i])
                                      : flows[i].amount;
        const double before = running;
        running += a;
        if (running < 0)
            when.reset();
        else if (!when)
            when = i == 0 || before >= 0 ? times[i]
                                         : times[i - 1] + (times[i] - times[i - 1]) * (-before / a);
    }
    return when;
}

FlowTotals flowTotals(std::span<const CashFlow> flows) {
    FlowTotals t;
    for (const CashFlow& f : flows) (f.amount > 0 ? t.in : t.out) += f.amount;
    t.net = t.in + t.out;
    return t;
}

std::vector<FlowRow> flowRows(std::span<const CashFlow> flows, std::span<const double> times,
                              double rate) {
    std::vector<FlowRow> rows(flows.size());
    double net = 0, pv = 0;
    for (size_t i = 0; i < flows.size(); ++i) {
        FlowRow& row = rows[i];
        row.discountFactor = std::exp(-times[i] * std::log1p(rate));
        row.presentValue = flows[i].amount * row.discountFactor;
        row.cumulativeNet = net += flows[i].amount;
        row.cumulativePresentValue = pv += row.presentValue;
    }
    return rows;
}

}  // namespace model
