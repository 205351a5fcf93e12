// The cash flows' values and rates of return.
#include "model/cash_flows.h"

#include <algorithm>
#include <cmath>

#include "finance/roots.h"

namespace model {

namespace {

// The flows merged by time (amounts at one time summed, zeros dropped), in time order.
struct Terms {
    std::vector<double> amounts, times;
};

Terms termsOf(std::span<const CashFlow> flows, std::span<const double> times) {
    Terms t;
    for (size_t i = 0; i < flows.size(); ++i) {
        if (!t.times.empty() && t.times.back() == times[i])
            t.amounts.back() += flows[i].amount;
        else {
            t.amounts.push_back(flows[i].amount);
            t.times.push_back(times[i]);
        }
    }
    Terms kept;
    for (size_t i = 0; i < t.amounts.size(); ++i)
        if (t.amounts[i] != 0) {
            kept.amounts.push_back(t.amounts[i]);
            kept.times.push_back(t.times[i]);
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
struct ScaledValue {
    const Terms& terms;
    bool below = false;

    void at(double r, double& value, double& slope) const {
        const double l = std::log1p(r);
        const double top = below ? terms.times.back() : 0.0;
        value = slope = 0;
        for (size_t i = 0; i < terms.amounts.size(); ++i) {
            const double power = top - terms.times[i];
            const double v = terms.amounts[i] * std::exp(power * l);
            value += v;
            slope += power * v;
        }
        slope /= 1 + r;
    }
};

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
    const finance::RealFunction f = [&](double r) {
        c.fill(r);
        return c.value;
    };
    const finance::RealFunction df = [&](double r) {
        c.fill(r);
        return c.slope;
    };
    std::span<const double> points = finance::rateScanPoints(side);
    if (side == finance::RATES_BELOW_ZERO) points = points.subspan(1);  // not −1 itself
    return finance::findRoots(f, df, points);
}

// With one sign change there is exactly one rate (the rule of signs holds for real powers):
// a search of the scan points for the sign change, then the root between them.
std::vector<double> singleRoot(const Terms& terms) {
    const std::span<const double> lower = finance::rateScanPoints(finance::RATES_BELOW_ZERO);
    const std::span<const double> upper = finance::rateScanPoints(finance::RATES_ABOVE_ZERO);
    const std::span<const double> far = finance::rateScanPoints(finance::RATES_FAR_ABOVE);
    std::vector<double> points(lower.begin() + 1, lower.end());
    points.insert(points.end(), upper.begin() + 1, upper.end());
    points.insert(points.end(), far.begin() + 1, far.end());
    auto sign = [&](size_t k, double& v) {
        double slope = 0;
        ScaledValue{terms, points[k] < 0}.at(points[k], v, slope);
        return v > 0;
    };
    double vlo = 0, vhi = 0;
    size_t lo = 0, hi = points.size() - 1;
    const bool slo = sign(lo, vlo), shi = sign(hi, vhi);
    if (vlo == 0) return {points[lo]};
    if (vhi == 0) return {points[hi]};
    if (slo == shi) return {};
    while (hi - lo > 1) {
        const size_t mid = lo + (hi - lo) / 2;
        double v = 0;
        const bool s = sign(mid, v);
        if (v == 0) return {points[mid]};
        (s == slo ? lo : hi) = mid;
        (s == slo ? vlo : vhi) = v;
    }
    // Zero is a scan point, so both ends lie on one side of it and share a scaling.
    const bool below = points[hi] <= 0;
    const finance::RealFunction g = [&](double r) {
        double v = 0, slope = 0;
        ScaledValue{terms, below}.at(r, v, slope);
        return v;
    };
    return {finance::bracketedRoot(g, points[lo], points[hi], g(points[lo]), g(points[hi]))};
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
