// The command-line calculator as whole processes: a 360-row monthly loan table written as
// CSV against the same program's --version. Start-up should dominate; the table must not.
// Both run side by side, output into a pipe that is read to the end; the counter "ratio"
// is the table's median time over --version's, measured in the table's run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <numeric>
#include <vector>

extern char** environ;

namespace {

const char* const kVersion[] = {"valmor", "--version", nullptr};
const char* const kLoanCsv[] = {"valmor",   "loan",     "--years", "30",      "--rate",
                                "6.5",      "--amount", "200000",  "--table", "every",
                                "--format", "csv",      nullptr};

// Runs the program once with stdin from /dev/null and stdout into a pipe read to its end;
// returns the wall time in seconds and the bytes it wrote.
double runOnce(const char* const* argv, size_t& bytes) {
    int out[2];
    if (pipe(out) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, VALMOR_BIN, &actions, nullptr, const_cast<char**>(argv), environ) != 0)
        std::abort();
    close(out[1]);
    char buffer[65536];
    bytes = 0;
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) bytes += static_cast<size_t>(n);
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    close(out[0]);
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
    return std::chrono::duration<double>(end - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_Version(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) state.SetIterationTime(runOnce(kVersion, bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The table, each iteration paired with a --version run so that both see the same load
// from whatever else the machine runs. "ratio" is the median table time over the median
// --version time; "mean_ratio" the same with means.
void BM_LoanTableCsv(benchmark::State& state) {
    size_t bytes = 0, versionBytes = 0;
    std::vector<double> table, version;
    for (auto _ : state) {
        const double t = runOnce(kLoanCsv, bytes);
        state.SetIterationTime(t);
        table.push_back(t);
        state.PauseTiming();
        version.push_back(runOnce(kVersion, versionBytes));
        state.ResumeTiming();
    }
    const double tableSum = std::accumulate(table.begin(), table.end(), 0.0);
    const double versionSum = std::accumulate(version.begin(), version.end(), 0.0);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["ratio"] = median(table) / median(version);
    state.counters["mean_ratio"] = tableSum / versionSum;
    state.counters["version_ms"] = 1000 * median(version);
}

BENCHMARK(BM_Version)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoanTableCsv)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
