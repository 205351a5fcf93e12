// The main menu's speed: wall time from process start to the first complete main-menu
// frame on a pseudo-terminal, also against dialog's first menu frame in the same run (with
// the resident memory of both at that frame), `valmor --version` against `dialog --version`,
// and the CPU time to handle one bar move through the real menu code and present it on the
// terminal console.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/shell.h"
#include "config/color_scheme.h"
#include "config/config.h"
#include "platform/terminal_console.h"
#include "tui/menu.h"
#include "tui/screen.h"

namespace {

// A program started on a fresh 80 x 25 pseudo-terminal, watched until its first frame is
// complete: the time that took and the resident memory it had then.
struct FirstFrame {
    double micros = -1;  // -1: the frame never came
    long residentKb = 0;
};

// The resident set of a running process in kB (VmRSS), 0 when unknown.
long residentKb(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) break;
    std::fclose(f);
    return kb;
}

// Reads the terminal until every marker has been seen (the frame's last parts); true then,
// false when the program stopped writing for five seconds or ended.
bool readUntilMarkers(int master, const std::vector<std::string>& markers) {
    std::string seen;
    for (;;) {
        struct pollfd p = {master, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0) return false;
        char buf[4096];
        const ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) return false;
        seen.append(buf, static_cast<size_t>(n));
        bool all = true;
        for (const std::string& m : markers) all = all && seen.find(m) != std::string::npos;
        if (all) return true;
    }
}

// Ends the program (the keys `quit`, else SIGTERM) and drains its terminal until it has
// ended, so that it never blocks on a full pseudo-terminal.
void endProgram(pid_t pid, int master, const char* quit) {
    if (!quit || write(master, quit, std::strlen(quit)) < 0) kill(pid, SIGTERM);
    for (;;) {
        struct pollfd p = {master, POLLIN, 0};
        if (poll(&p, 1, 2000) <= 0) break;
        char buf[4096];
        if (read(master, buf, sizeof buf) <= 0) break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);
}

// Starts argv[0] (a path) in /tmp with no configuration file along PATH, and times its
// first frame, which is complete once every marker has been written.
FirstFrame firstFrame(const std::vector<const char*>& argv, const std::vector<std::string>& markers,
                      const char* quit) {
    struct winsize ws = {25, 80, 0, 0};
    int master = -1;
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) return {};
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        setenv("PATH", "", 1);
        if (chdir("/tmp") != 0) _exit(126);
        execv(argv[0], const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    FirstFrame frame;
    if (readUntilMarkers(master, markers)) {
        frame.micros =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count();
        frame.residentKb = residentKb(pid);
    }
    endProgram(pid, master, quit);
    return frame;
}

FirstFrame valmorFirstFrame() {
    return firstFrame({VALMOR_BIN, nullptr}, {"Print Manual", "exit to DOS"}, "q");
}

// dialog's menu of about the same size as the main menu, as the comparison: its frame is
// complete with the last item and the buttons.
constexpr const char* kDialog = "/usr/bin/dialog";
FirstFrame dialogFirstFrame() {
    return firstFrame(
        {kDialog, "--menu", "Main Menu", "20", "60", "10", "1", "Loans", "2", "Savings", "3",
         "Withdrawals", "4", "Retirement", "5", "Print Manual", nullptr},
        {"Print Manual", "Cancel"}, nullptr);
}

// The median of the pairs' ratios: on a shared machine one start that waited for a core
// moves the ratio of the means, hardly the median.
double medianRatio(std::vector<double> ratios) {
    if (ratios.empty()) return 0;
    std::sort(ratios.begin(), ratios.end());
    const size_t n = ratios.size();
    return n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
}

void BM_StartToFirstMainMenuFrame(benchmark::State& state) {
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        const double us = valmorFirstFrame().micros;
        if (us < 0) {
            state.SkipWithError("valmor did not draw its main menu");
            return;
        }
        state.SetIterationTime(us / 1e6);
        total += us;
        ++runs;
    }
    state.counters["ms_to_first_frame"] = total / runs / 1000.0;
}
BENCHMARK(BM_StartToFirstMainMenuFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// valmor's first main-menu frame against dialog's first menu frame, started in turn in the
// same run: the ratio of their mean times (below 1: valmor is first), and the resident
// memory of each at that frame, in MB; also the median of the runs' ratios.
void BM_FirstFrameAgainstDialog(benchmark::State& state) {
    if (access(kDialog, X_OK) != 0) {
        state.SkipWithError("dialog is not installed");
        return;
    }
    double valmorUs = 0, dialogUs = 0;
    long valmorKb = 0, dialogKb = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        const FirstFrame ours = valmorFirstFrame();
        const FirstFrame theirs = dialogFirstFrame();
        if (ours.micros < 0 || theirs.micros < 0) {
            state.SkipWithError("a first frame never came");
            return;
        }
        state.SetIterationTime(ours.micros / 1e6);
        valmorUs += ours.micros;
        dialogUs += theirs.micros;
        ratios.push_back(ours.micros / theirs.micros);
        valmorKb = std::max(valmorKb, ours.residentKb);
        dialogKb = std::max(dialogKb, theirs.residentKb);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["valmor_ms"] = valmorUs / n / 1000.0;
    state.counters["dialog_ms"] = dialogUs / n / 1000.0;
    state.counters["first_frame_ratio"] = valmorUs / dialogUs;
    state.counters["first_frame_median_ratio"] = medianRatio(ratios);
    state.counters["valmor_rss_MB"] = static_cast<double>(valmorKb) / 1024.0;
    state.counters["dialog_rss_MB"] = static_cast<double>(dialogKb) / 1024.0;
    state.counters["rss_excess_MB"] = static_cast<double>(valmorKb - dialogKb) / 1024.0;
}
BENCHMARK(BM_FirstFrameAgainstDialog)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

// Microseconds from the start of `program --version` (output to /dev/null) to its end.
double versionMicros(const char* program) {
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null < 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0) _exit(126);
        execl(program, program, "--version", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

// `valmor --version` against `dialog --version`, in turn in the same run: the ratio of their
// mean times, and the median of the runs' ratios.
void BM_VersionAgainstDialog(benchmark::State& state) {
    if (access(kDialog, X_OK) != 0) {
        state.SkipWithError("dialog is not installed");
        return;
    }
    double valmorUs = 0, dialogUs = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        const double ours = versionMicros(VALMOR_BIN);
        const double theirs = versionMicros(kDialog);
        if (ours < 0 || theirs < 0) {
            state.SkipWithError("--version failed");
            return;
        }
        state.SetIterationTime(ours / 1e6);
        valmorUs += ours;
        dialogUs += theirs;
        ratios.push_back(ours / theirs);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["valmor_ms"] = valmorUs / n / 1000.0;
    state.counters["dialog_ms"] = dialogUs / n / 1000.0;
    state.counters["version_ratio"] = valmorUs / dialogUs;
    state.counters["version_median_ratio"] = medianRatio(ratios);
}
BENCHMARK(BM_VersionAgainstDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

// Keys for the menu: `moves` Down keys, then Enter. Presents go to the real terminal
// console writing to /dev/null.
class ScriptedTerminal final : public platform::Console {
  public:
    ScriptedTerminal(platform::Console& out, long moves) : out_(out), left_(moves) {}
    void present(const platform::Cell* cells, int rows, int r, int c, bool v) override {
        out_.present(cells, rows, r, c, v);
    }
    bool keyWaiting() override { return false; }
    platform::KeyEvent readKey() override {
        if (left_-- > 0) return {tui::KC_DOWN, true};
        return {tui::KC_ENTER, false};
    }
    void discardTypeAhead() override {}
    void bell() override {}
    void waitTicks(int) override {}
    bool isMonochrome() const override { return false; }
    int textRows() const override { return 25; }

  private:
    platform::Console& out_;
    long left_;
};

void BM_MainMenuBarMove(benchmark::State& state) {
    std::setlocale(LC_ALL, "C.UTF-8");
    FILE* devnull = std::fopen("/dev/null", "w");
    FILE* in = std::fopen("/dev/null", "r");
    auto term = platform::TerminalConsole::create(in, devnull, "xterm-256color", 25, 80);
    if (!term) {
        state.SkipWithError("no terminal console");
        return;
    }
    const long moves = 2000;
    long total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ScriptedTerminal console(*term, moves);
        platform::setConsole(&console);
        tui::ResetScreenState();
        tui::ResetSelectionState();
        config::setupConfig().colorFlag = 1;
        config::resetColorsToDefaults();
        app::drawMainScreen();
        state.ResumeTiming();
        benchmark::DoNotOptimize(tui::RunMenu(app::kMainMenu, tui::MF_SHADOW | tui::MF_HOTKEYS, 1,
                                              config::mainMenuStyle(), 0));
        total += moves;
    }
    platform::setConsole(nullptr);
    term->finish();
    term.reset();
    std::fclose(devnull);
    std::fclose(in);
    state.SetItemsProcessed(total);
    // Seconds of CPU per bar move (shown with an SI prefix, e.g. 20u = 20 microseconds).
    state.counters["s_per_move"] = benchmark::Counter(
        static_cast<double>(total), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MainMenuBarMove)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
