// The main menu's speed: wall time from process start to the first complete main-menu
// frame on a pseudo-terminal, and the CPU time to handle one bar move through the real
// menu code and present it on the terminal console.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/shell.h"
#include "config/color_scheme.h"
#include "config/config.h"
#include "platform/terminal_console.h"
#include "tui/menu.h"
#include "tui/screen.h"

namespace {

// Starts valmor on a fresh 80 x 25 pseudo-terminal and returns the microseconds until the
// terminal has received the whole first frame (its last row is written last), or -1.
double startToFirstFrameMicros() {
    struct winsize ws = {25, 80, 0, 0};
    int master = -1;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) return -1;
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        setenv("PATH", "", 1);  // no configuration file along PATH
        if (chdir("/tmp") != 0) _exit(126);
        execl(VALMOR_BIN, "valmor", static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string seen;
    double micros = -1;
    for (;;) {
        struct pollfd p = {master, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0) break;
        char buf[4096];
        ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<size_t>(n));
        if (seen.find("Print Manual") != std::string::npos &&
            seen.find("exit to DOS") != std::string::npos) {
            micros =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                    .count();
            break;
        }
    }
    if (write(master, "q", 1) != 1) kill(pid, SIGTERM);
    // Drain until the program ends so it never blocks on a full pseudo-terminal.
    for (;;) {
        struct pollfd p = {master, POLLIN, 0};
        if (poll(&p, 1, 2000) <= 0) break;
        char buf[4096];
        if (read(master, buf, sizeof buf) <= 0) break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);
    return micros;
}

void BM_StartToFirstMainMenuFrame(benchmark::State& state) {
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        double us = startToFirstFrameMicros();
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
