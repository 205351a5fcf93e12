// The cost of a printed amortization table: a 99-year Weekly loan (5,148 rows) computed and
// printed to VALMOR.PRN through the whole print path (plan summary, heading, every row on
// the screen and through the page-keeping report sink, the trailer), against writing the
// same bytes to a file with one plain buffered write. Both run in one process on the same
// disk; the "ratio" counter of BM_PrintVersusPlainWrite is print time / plain-write time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "calc/driver.h"
#include "calc/loans.h"
#include "config/config.h"
#include "finance/frequency.h"
#include "platform/memory_console.h"
#include "report/sink.h"
#include "tui/menu.h"
#include "tui/screen.h"

namespace {

using Clock = std::chrono::steady_clock;

// A scratch directory as the current directory, a memory console and the file printer.
struct Bench {
    platform::MemoryConsole console;
    std::string dir;
    calc::CalculatorState loan;  // the loan being printed

    Bench() {
        char tmpl[] = "/tmp/valmor-bench-XXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        dir = tmpl;
        if (chdir(dir.c_str()) != 0) std::abort();
        tui::ResetScreenState();
        tui::ResetSelectionState();
        platform::setConsole(&console);
        config::setConfigDefaults();
        config::setupConfig().outputFormat = 0;
        config::selectPrinter(config::PRINTER_FILE);
        report::restoreTrailerTexts();
        calc::resetFrequencyChoice();
        calc::resetCalculator(calc::kLoanPayment, loan);
    }
    ~Bench() {
        report::resetReportSink();
        platform::setConsole(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Computes the loan and prints its every-payment table to a fresh VALMOR.PRN, which is
    // closed at the end as plainWrite closes its file: the two do the same file operations.
    void printTable() {
        report::resetReportSink();  // the job opens (and truncates) the file again
        loan.values = {99, 0, 9.5, 250000, finance::FREQ_WEEKLY, 0, 0};
        if (calc::computeCalculator(calc::kLoanPayment, loan) != 0) std::abort();
        console.key(tui::KC_ENTER);  // the paper prompt
        if (calc::runTableOutput(calc::kLoanPayment, loan, {.printing = true}) != 0) std::abort();
        report::flushReport();
        report::closeReportStream();
    }

    std::string printedBytes() {
        report::flushReport();
        std::ifstream in(dir + "/" + report::kReportFileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

// The same bytes written with one buffered write: open, one fwrite, close.
void plainWrite(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void BM_PrintLoanTable(benchmark::State& state) {
    Bench b;
    for (auto _ : state) b.printTable();
    state.counters["rows"] = b.loan.last.periods.n;
    state.counters["bytes"] = static_cast<double>(b.printedBytes().size());
}
BENCHMARK(BM_PrintLoanTable)->Unit(benchmark::kMillisecond);

void BM_PlainWrite(benchmark::State& state) {
    Bench b;
    b.printTable();
    const std::string bytes = b.printedBytes();
    const std::string path = b.dir + "/PLAIN.PRN";
    for (auto _ : state) plainWrite(path, bytes);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);

// Where the time goes. The table printed with no report stream open: computing, labels,
// money texts and the screen, while every report call returns at once.
void BM_TableWithoutReportOutput(benchmark::State& state) {
    Bench b;
    b.printTable();
    for (auto _ : state) {
        report::resetReportSink();
        calc::runCalculatorTable(calc::kLoanPayment, b.loan, {.printing = true});
    }
}
BENCHMARK(BM_TableWithoutReportOutput)->Unit(benchmark::kMillisecond);

// The report sink alone: the printed lines sent again, line by line, through the
// page-keeping writers into a fresh VALMOR.PRN.
void BM_ReportSinkOnly(benchmark::State& state) {
    Bench b;
    b.printTable();
    std::vector<std::string> lines;
    std::string line;
    for (char c : b.printedBytes()) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    for (auto _ : state) {
        report::resetReportSink();
        if (report::openReportStream() != 0) std::abort();
        for (const std::string& l : lines) {
            report::reportText(l.c_str());
            report::reportNewline();
        }
        report::flushReport();
    }
}
BENCHMARK(BM_ReportSinkOnly)->Unit(benchmark::kMillisecond);

// Both in every iteration, so that the ratio compares them under the same conditions.
void BM_PrintVersusPlainWrite(benchmark::State& state) {
    Bench b;
    b.printTable();
    const std::string bytes = b.printedBytes();
    const std::string path = b.dir + "/PLAIN.PRN";
    double printSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        b.printTable();
        report::flushReport();
        const auto t1 = Clock::now();
        plainWrite(path, bytes);
        const auto t2 = Clock::now();
        printSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    if (b.printedBytes() != bytes) state.SkipWithError("the printed bytes changed");
    const double n = static_cast<double>(state.iterations());
    state.counters["print_ms"] = printSeconds / n * 1e3;
    state.counters["plain_ms"] = plainSeconds / n * 1e3;
    state.counters["ratio"] = plainSeconds > 0 ? printSeconds / plainSeconds : 0;
}
BENCHMARK(BM_PrintVersusPlainWrite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
