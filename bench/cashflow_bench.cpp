// valmor cashflow on 100,000 dated flows read from a file, as the command line runs it
// (reading, sorting, the rate search, xnpv and the figures written as JSON): milliseconds
// per answer. Two files: a purchase followed by daily income (one sign change, one rate)
// and one whose payments and incomes alternate (every rate scanned for).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/command_line.h"

namespace {

std::string writeFlows(const char* name, bool alternating) {
    const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                             "/valmor_" + name + ".csv";
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) std::abort();
    std::fprintf(f, "Date,Amount\n");
    // Days from 1950-01-01, written newest first so that the reader has to sort them.
    for (int k = 99999; k >= 0; --k) {
        const int year = 1950 + k / 336, month = k % 336 / 28 + 1, day = k % 28 + 1;
        double amount = k == 0 ? -100000.0 : 10.0;
        if (alternating) amount = k % 3 == 0 ? -25.5 : 14.25;
        std::fprintf(f, "%04d-%02d-%02d,%.2f\n", year, month, day, amount);
    }
    std::fclose(f);
    return path;
}

void run(benchmark::State& state, const std::string& path) {
    const char* argv[] = {"valmor", "cashflow", "--file",   path.c_str(),
                          "--rate", "5",        "--format", "json"};
    std::FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state)
        if (cli::runCalculatorCommand(8, argv, sink, stderr) != 0) std::abort();
    std::fclose(sink);
    state.SetItemsProcessed(state.iterations() * 100000);
}

void BM_cashflowFile100kOneRate(benchmark::State& state) {
    static const std::string path = writeFlows("one_rate", false);
    run(state, path);
}
void BM_cashflowFile100kAlternating(benchmark::State& state) {
    static const std::string path = writeFlows("alternating", true);
    run(state, path);
}

}  // namespace

BENCHMARK(BM_cashflowFile100kOneRate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_cashflowFile100kAlternating)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
