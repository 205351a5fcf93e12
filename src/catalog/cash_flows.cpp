// The cash-flow calculator's evaluate: periodic flows (--flows) or dated ones (--file), their
// totals, net present value at --rate, every rate of return, the modified rate of return
// and the payback times, and a row a flow.
#include "model/cash_flows.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "catalog/evaluators.h"

namespace catalog::evaluators {

namespace {

Evaluation refused(RejectionCode code, std::string text) {
    return {Rejection{code, std::move(text)}, {}, {}, {}};
}

void add(Evaluation& e, const Request& r, std::string_view id, double value,
         std::vector<double> list = {}) {
    const Result* result = r.calculator->result(id);
    assert(result);
    e.figures.push_back({result, value, std::move(list)});
}

// A time, or never (+inf, written "never").
double timeOrNever(std::optional<double> t) {
    return t ? *t : std::numeric_limits<double>::infinity();
}

// A rate input in percent as a fraction: the rate's own, else the fallback's.
std::optional<double> rateOf(const Request& r, std::string_view id, std::string_view fallback) {
    if (r.given(id)) return r.number(id) / 100;
    if (!fallback.empty() && r.given(fallback)) return r.number(fallback) / 100;
    return std::nullopt;
}

// One row a flow: its period or date, then the amount, discount factor, present value and
// the running totals.
TableRows flowTable(const Request& r, std::span<const model::CashFlow> flows,
                    std::span<const double> times, double rate) {
    TableRows t;
    t.columns = r.calculator->table;
    t.context.dated = flows.front().dated;
    if (t.context.dated) t.context.first = flows.front().date;
    const std::vector<model::FlowRow> rows = model::flowRows(flows, times, rate);
    t.rows.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        model::Row row;
        row.kind = model::ROW_ENTRY;
        row.count = static_cast<model::PeriodCount>(i + 1);
        row.period = static_cast<int>(i);
        row.dated = flows[i].dated;
        row.date = flows[i].date;
        row.year = row.dated ? flows[i].date.year : 0;
        row.last = i + 1 == rows.size();
        row.valueCount = 5;
        row.values = {flows[i].amount, rows[i].discountFactor, rows[i].presentValue,
                      rows[i].cumulativeNet, rows[i].cumulativePresentValue};
        t.rows.push_back(row);
    }
    return t;
}

}  // namespace

Evaluation cashFlows(const Request& r) {
    if (r.given("flows") == r.given("file"))
        return refused(REJECT_USAGE, "give either --flows (periodic) or --file (dated flows)");
    const bool dated = r.given("file");
    const std::span<const model::CashFlow> flows = r.value(dated ? "file" : "flows").flows;
    if (flows.empty()) return refused(REJECT_USAGE, "no flows");
    const std::vector<double> times = model::flowTimes(flows);
    const std::vector<double> rates = model::ratesOfReturn(flows, times);
    if (rates.empty()) return refused(REJECT_INPUTS, model::noRateReason(flows));
    const double irr = model::rateNearestZero(rates);
    const std::optional<double> rate = rateOf(r, "rate", "");

    Evaluation e;
    const model::FlowTotals totals = model::flowTotals(flows);
    add(e, r, "flows", double(flows.size()));
    add(e, r, "total_in", totals.in);
    add(e, r, "total_out", totals.out);
    add(e, r, "net", totals.net);
    if (rate) add(e, r, dated ? "xnpv" : "npv", model::netPresentValue(flows, times, *rate));
    add(e, r, dated ? "xirr" : "irr", irr * 100);
    if (rates.size() > 1) {
        std::vector<double> percents;
        for (double x : rates) percents.push_back(x * 100);
        add(e, r, "rates", 0, std::move(percents));
    }
    if (!dated) {
        const auto financeRate = rateOf(r, "finance-rate", "rate");
        const auto reinvestRate = rateOf(r, "reinvest-rate", "rate");
        if (financeRate && reinvestRate)
            if (const auto mirr = model::modifiedRateOfReturn(flows, *financeRate, *reinvestRate))
                add(e, r, "mirr", *mirr * 100);
        add(e, r, "payback", timeOrNever(model::paybackTime(flows, times, std::nullopt)));
        if (rate)
            add(e, r, "discounted_payback", timeOrNever(model::paybackTime(flows, times, rate)));
    }
    // The table discounts at --rate, or else at the rate of return.
    if (r.table) e.table = flowTable(r, flows, times, rate.value_or(irr));
    return e;
}

}  // namespace catalog::evaluators
