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

    // At the rate r = e^l − 1; the slope is by l. The runs of kResync terms are independent
    // of each other: four of them are taken side by side.
    void at(double l, double& value, double& slope) const {
        const double top = below ? terms.times.back() : 0.0;
        std::array<double, kShortGaps> factor;
        factor.fill(0);
        const size_t n = terms.amounts.size();
        const double step = (below ? 1 : -1) * terms.unit * l;  // log growth a tick further
        // The k-th term in the order taken, j-th of its run.
        auto term = [&](size_t k, size_t j, double& growth, double& sum, double& slopeSum) {
            if (k >= n) return;
            const size_t i = below ? n - 1 - k : k;
            const double power = top - terms.times[i];
            const int64_t gap = j == 0  ? kShortGaps
                                : below ? terms.ticks[i + 1] - terms.ticks[i]
                                        : terms.ticks[i] - terms.ticks[i - 1];
            if (gap >= kShortGaps) {
                growth = std::exp(power * l);
            } else {
                double& f = factor[static_cast<size_t>(gap)];
                if (f == 0) f = std::exp(double(gap) * step);
                growth *= f;
            }
            const double v = terms.amounts[i] * growth;
            sum += v;
            slopeSum += power * v;
        };
        double g0 = 0, g1 = 0, g2 = 0, g3 = 0, v0 = 0, v1 = 0, v2 = 0, v3 = 0;
        double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        for (size_t first = 0; first < n; first += 4 * kResync) {
            for (size_t j = 0; j < kResync; ++j) {
                term(first + j, j, g0, v0, s0);
                term(first + kResync + j, j, g1, v1, s1);
                term(first + 2 * kResync + j, j, g2, v2, s2);
                term(first + 3 * kResync + j, j, g3, v3, s3);
            }
        }
        value = (v0 + v1) + (v2 + v3);
        slope = (s0 + s1) + (s2 + s3);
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

// True when at l the end term (the first above zero, the last below) outweighs all the
// others together: then no rate lies beyond l, where the others weigh less still.
bool endTermOutweighs(const Terms& terms, double l, bool below) {
    const size_t n = terms.amounts.size();
    const size_t end = below ? n - 1 : 0;
    double others = 0;
    for (size_t i = 0; i < n; ++i)
        if (i != end)
            others +=
                std::fabs(terms.amounts[i]) * std::exp(-(terms.times[i] - terms.times[end]) * l);
    return std::fabs(terms.amounts[end]) > others;
}

// The scan points without those beyond which the end term outweighs the others (a search
// of the ascending points; the one at the border stays).
std::vector<double> pointsThatMayHoldRates(const Terms& terms, std::vector<double> points,
                                           bool below) {
    if (points.size() < 3) return points;
    // Below zero the points are taken from −∞ upwards, above zero from +∞ downwards.
    auto outweighs = [&](size_t k) {
        return endTermOutweighs(terms, points[below ? k : points.size() - 1 - k], below);
    };
    if (!outweighs(0)) return points;
    size_t yes = 0, no = points.size() - 1;
    if (outweighs(no)) no = points.size();  // every point: the rates lie past the scan
    while (no - yes > 1) {
        const size_t mid = yes + (no - yes) / 2;
        (outweighs(mid) ? yes : no) = mid;
    }
    if (below) return {points.begin() + static_cast<std::ptrdiff_t>(yes), points.end()};
    points.resize(points.size() - yes);
    return points;
}

// Every rate on one side of zero, by the root finder over the scan points that may hold one.
std::vector<double> roots(const Terms& terms, std::initializer_list<finance::RateSide> sides) {
    const bool below = *sides.begin() == finance::RATES_BELOW_ZERO;
    CachedValue c{ScaledValue{terms, below}};
    const finance::RealFunction f = [&](double l) {
        c.fill(l);
        return c.value;
    };
    const finance::RealFunction df = [&](double l) {
        c.fill(l);
        return c.slope;
    };
    return ratesOf(
        finance::findRoots(f, df, pointsThatMayHoldRates(terms, logScanPoints(sides), below)));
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
    std::vector<double> rates = roots(terms, {finance::RATES_BELOW_ZERO});
    for (double r : roots(terms, {finance::RATES_ABOVE_ZERO, finance::RATES_FAR_ABOVE}))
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
