// What the terminal console writes and spends for a menu bar move (two 53-cell rows
// change attribute) against a full repaint of the 2,000-cell screen. Output goes to a
// temporary file (bytes counted) or /dev/null (CPU time), as xterm-256color at 80 x 25.
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/attr_map.h"
#include "platform/cp437.h"
#include "platform/terminal_console.h"
#include "support/menu_screen.h"

namespace {

using platform::Cell;
using platform::TerminalConsole;

constexpr int kRows = 25;
constexpr int kCols = platform::kScreenCols;
constexpr int kBarWidth = 53;

using testscreens::menuScreen;

int utf8Length(char32_t u) {
    return u < 0x80 ? 1 : u < 0x800 ? 2 : u < 0x10000 ? 3 : 4;
}

// The least an xterm needs to rewrite the cells that differ: per run of changed cells
// one cursor address and one colour change, then the glyphs in UTF-8.
long minimalBytes(const std::vector<Cell>& before, const std::vector<Cell>& after) {
    long bytes = 0;
    for (int r = 0; r < kRows; ++r) {
        int c = 0;
        while (c < kCols) {
            if (before[r * kCols + c] == after[r * kCols + c]) {
                ++c;
                continue;
            }
            char buf[32];
            bytes += std::snprintf(buf, sizeof buf, "\x1b[%d;%dH", r + 1, c + 1);
            const platform::TermStyle s =
                platform::mapAttribute(after[r * kCols + c].attr, platform::ColorDepth::Sixteen);
            bytes += std::snprintf(buf, sizeof buf, "\x1b[%d;%dm",
                                   s.fg < 8 ? 30 + s.fg : 90 + s.fg - 8, 40 + s.bg);
            while (c < kCols && !(before[r * kCols + c] == after[r * kCols + c])) {
                bytes += utf8Length(platform::cp437ToUnicode(after[r * kCols + c].ch));
                ++c;
            }
        }
    }
    return bytes;
}

long fileSize(FILE* f) {
    std::fflush(f);
    std::fseek(f, 0, SEEK_END);
    return std::ftell(f);
}

void present(TerminalConsole& con, const std::vector<Cell>& cells) {
    con.present(cells.data(), kRows, 0, 0, false);
}

// Bytes written per bar move, against the full repaint and the least possible.
void BM_BarMoveBytes(benchmark::State& state) {
    std::setlocale(LC_ALL, "C.UTF-8");
    FILE* in = std::fopen("/dev/null", "r");
    FILE* out = std::tmpfile();
    auto con =
        in && out ? TerminalConsole::create(in, out, "xterm-256color", kRows, kCols) : nullptr;
    if (!con) {
        state.SkipWithError("no terminal console");
        return;
    }
    const std::vector<Cell> a = menuScreen(0), b = menuScreen(1);
    long before = fileSize(out);
    present(*con, a);
    const long full = fileSize(out) - before;

    long moved = 0, moves = 0;
    for (auto _ : state) {
        before = fileSize(out);
        present(*con, (moves % 2) ? a : b);
        moved += fileSize(out) - before;
        ++moves;
    }
    const double perMove = static_cast<double>(moved) / static_cast<double>(moves);
    const double minimal = static_cast<double>(minimalBytes(a, b));
    state.counters["bytes_bar_move"] = perMove;
    state.counters["bytes_full_repaint"] = static_cast<double>(full);
    state.counters["bytes_minimal"] = minimal;
    state.counters["ratio_to_minimal"] = perMove / minimal;
    state.counters["ratio_to_full"] = perMove / static_cast<double>(full);
    con.reset();
    std::fclose(out);
    std::fclose(in);
}
BENCHMARK(BM_BarMoveBytes)->Iterations(2000);

// CPU time of one present: a bar move, an unchanged screen, a full repaint.
void presentLoop(benchmark::State& state, int mode) {
    std::setlocale(LC_ALL, "C.UTF-8");
    FILE* in = std::fopen("/dev/null", "r");
    FILE* out = std::fopen("/dev/null", "w");
    auto con =
        in && out ? TerminalConsole::create(in, out, "xterm-256color", kRows, kCols) : nullptr;
    if (!con) {
        state.SkipWithError("no terminal console");
        return;
    }
    const std::vector<Cell> a = menuScreen(0), b = menuScreen(1);
    present(*con, a);
    long n = 0;
    for (auto _ : state) {
        if (mode == 2) con->simulateResize(kRows, kCols);  // everything sent again
        present(*con, (mode == 0 && n % 2 == 0) ? b : a);
        ++n;
    }
    state.SetItemsProcessed(state.iterations());
    con.reset();
    std::fclose(out);
    std::fclose(in);
}
void BM_PresentBarMove(benchmark::State& state) {
    presentLoop(state, 0);
}
void BM_PresentUnchanged(benchmark::State& state) {
    presentLoop(state, 1);
}
void BM_PresentFullRepaint(benchmark::State& state) {
    presentLoop(state, 2);
}
BENCHMARK(BM_PresentBarMove);
BENCHMARK(BM_PresentUnchanged);
BENCHMARK(BM_PresentFullRepaint);

}  // namespace

BENCHMARK_MAIN();
