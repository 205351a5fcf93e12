// A 30-year monthly loan's 360 rows drawn as a text chart against the same rows written as
// CSV: both sinks take the rows of one evaluation, alternately in each iteration. The
// counter "ratio" is the chart's time over the CSV's (the aim: at most 1.3); "svg_ratio" is
// the SVG document's over the CSV's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "catalog/charts.h"
#include "catalog/evaluate.h"
#include "report/chart.h"
#include "report/chart_sink.h"
#include "report/csv_sink.h"

namespace {

catalog::Evaluation loanRows() {
    const catalog::Calculator& loan = *catalog::findCalculator("loan");
    std::vector<catalog::InputValue> values(loan.inputs.size());
    for (auto [id, v] : {std::pair{"years", 30.0}, {"rate", 6.5}, {"amount", 250000.0}}) {
        catalog::InputValue& value =
            values[static_cast<size_t>(loan.input(id) - loan.inputs.data())];
        value.given = true;
        value.number = v;
    }
    values[static_cast<size_t>(loan.input("frequency") - loan.inputs.data())].choice =
        finance::FREQ_MONTHLY;
    return catalog::evaluate({&loan, values, model::EVERY_PERIOD});
}

void replay(const catalog::TableRows& table, report::RowSink& sink) {
    sink.begin(table.context);
    for (const model::Row& row : table.rows) sink.row(row);
}

std::string csvText(const catalog::TableRows& table) {
    std::string out;
    report::CsvSink sink(out, *table.columns);
    replay(table, sink);
    return out;
}

report::ChartData chartOf(const catalog::TableRows& table) {
    report::ChartSink sink(*catalog::findCalculator("loan")->chart, *table.columns);
    replay(table, sink);
    return std::move(sink.data());
}

template <class F>
double secondsOf(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(f());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ChartAgainstCsv(benchmark::State& state) {
    const catalog::Evaluation e = loanRows();
    const catalog::TableRows& table = *e.table;
    double csv = 0, chart = 0, svg = 0;
    for (auto _ : state) {
        csv += secondsOf([&] { return csvText(table); });
        chart += secondsOf([&] { return report::textChart(chartOf(table), 80, 16, true); });
        svg += secondsOf([&] { return report::svgChart(chartOf(table), 800, 450); });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(table.rows.size());
    state.counters["csv_us"] = csv / n * 1e6;
    state.counters["chart_us"] = chart / n * 1e6;
    state.counters["ratio"] = chart / csv;
    state.counters["svg_ratio"] = svg / csv;
}
BENCHMARK(BM_ChartAgainstCsv)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
