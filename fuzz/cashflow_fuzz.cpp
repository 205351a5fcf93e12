// Fuzzes the cash-flow readers: the bytes are a file of dated flows and a list of amounts.
// Either the flows come back (at least one, at most the limit, sorted by date, dates and
// amounts within their bounds) or one fault with its line and no flows. Small tables then
// go through the rate search: every rate found makes the net present value vanish.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "model/cash_flows.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

void checkFlows(const model::FlowsRead& read, bool dated) {
    if (!read.ok()) {
        check(read.flows.empty());
        check(read.line >= 0 && read.item >= 0);
        return;
    }
    check(!read.flows.empty() && read.flows.size() <= model::kMaxCashFlows);
    for (size_t i = 0; i < read.flows.size(); ++i) {
        const model::CashFlow& f = read.flows[i];
        check(std::fabs(f.amount) < 1e10);
        check(std::fabs(f.amount * 100 - std::round(f.amount * 100)) < 1e-3);
        check(f.dated == dated);
        if (!dated) continue;
        check(f.date.year >= model::kFirstFlowYear && f.date.year <= model::kLastFlowYear);
        check(f.day == model::dayNumber(f.date.year, f.date.month, f.date.day));
        if (i > 0) check(read.flows[i - 1].day <= f.day);
    }
}

void checkRates(const model::FlowsRead& read) {
    if (!read.ok() || read.flows.size() > 12) return;
    const std::vector<double> times = model::flowTimes(read.flows);
    // The value at a rate against what the flows add up to there without signs, both
    // divided by the largest discount (a rate near −1 grows late flows past a double).
    auto valueAt = [&](double r, double& scale) {
        const double l = std::log1p(r);
        double top = -INFINITY, value = 0;
        for (double t : times) top = std::fmax(top, -t * l);
        scale = 0;
        for (size_t i = 0; i < read.flows.size(); ++i) {
            const double v = read.flows[i].amount * std::exp(-times[i] * l - top);
            value += v;
            scale += std::fabs(v);
        }
        return value;
    };
    for (double r : model::ratesOfReturn(read.flows, times)) {
        check(r > -1);
        double scale = 0;
        if (std::fabs(valueAt(r, scale)) <= 1e-6 * scale) continue;
        // Near −1 the doubles next to a rate are far apart in 1 + r: the value changes sign
        // within a few of them.
        double below = r, above = r, s = 0;
        for (int k = 0; k < 4; ++k) {
            below = std::nextafter(below, -1.0);
            above = std::nextafter(above, INFINITY);
        }
        const double a = below > -1 ? valueAt(below, s) : valueAt(r, s), b = valueAt(above, s);
        check((a <= 0 && b >= 0) || (a >= 0 && b <= 0));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const model::FlowsRead dated = model::readDatedFlows(bytes);
    checkFlows(dated, true);
    checkRates(dated);
    const model::FlowsRead list = model::readAmountList(bytes);
    checkFlows(list, false);
    checkRates(list);
    return 0;
}
