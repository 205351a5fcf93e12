#include "report/sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/config.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/scramble.h"
#include "tui/message.h"
#include "tui/screen.h"

namespace report {

namespace {

constexpr int LF = '\n';
constexpr int CR = '\r';

struct SinkState {
    platform::ReportOutput out;
    unsigned openedGeneration = 0;  // the printer generation the stream was opened for
    int lineCount = 0;              // lines of the current page, top margin included
    bool newPagePending = true;     // the next character first produces the top margin
    int column = 0;                 // 1 + printable characters since the line end; 0 at start
};
SinkState g_sink;

// Held scrambled (every byte rotated right by two bits) until start-up restores them.
auto g_trailerFormat =
    platform::scrambled("Printed by VALMOR version%s, the personal finance calculator");
auto g_trailerLine =
    platform::scrambled("Results are estimates; check them before you rely on them.");
bool g_trailersRestored = false;

const char* const kNoPrinterLines[] = {"No printer selected ", "(See F2 Setup Menu)", "*"};
const char* const kPaperLines[] = {" Position the paper in the printer ... ", "*"};
const char* const kPrinterErrorLines[] = {"Printer Error!   ", "*"};

// A new printer generation (a configuration load, another printer chosen) closes the
// stream, so the next job opens the newly chosen device.
void followPrinterChoice() {
    if (platform::reportOutputOpen(g_sink.out) &&
        g_sink.openedGeneration != config::setupConfig().printerGeneration) {
        platform::closeReportOutput(g_sink.out);
    }
}

bool streamOpen() {
    followPrinterChoice();
    return platform::reportOutputOpen(g_sink.out);
}

// A write that could not finish (a printer that stalled or went away, Esc while it waited,
// a file that cannot grow) ends the report: the user is told at once, the rest of the
// report is dropped, and the next job opens the device afresh.
void endReportOnFailure() {
    if (!platform::reportOutputFailed(g_sink.out)) return;
    platform::closeReportOutput(g_sink.out);
    tui::MessageBox(kPrinterErrorLines, tui::MSG_ERROR);
}

void put(int byte) {
    platform::writeReportByte(g_sink.out, static_cast<unsigned char>(byte));
    if (g_sink.out.failed) endReportOnFailure();
}

int linesPerPage() {
    return config::setupConfig().linesPerPage;
}
int margin() {
    return config::setupConfig().margin;
}
// Page keeping needs room for text and the two trailer lines between the margins.
bool paged() {
    return linesPerPage() > 2 * margin() + 2;
}

bool selectionIsPort() {
    return config::setupConfig().printerIndex <= 2;
}

// What a report wrote before the program ended reaches the printer (a spooler job too), as
// far as it goes out without waiting: a program ended by Ctrl-C on a stalled port ends now.
void closeAtExit() {
    platform::setReportStallTimeout(0);
    platform::closeReportOutput(g_sink.out);
}

}  // namespace

int startPrintJob() {
    const config::SetupConfig& cfg = config::setupConfig();
    if (cfg.printerIndex > config::PRINTER_FILE) {
        tui::MessageBox(kNoPrinterLines, tui::MSG_ERROR);
        return -1;
    }
    if (tui::MessageBox(kPaperLines, tui::MSG_NOTE) == tui::MSG_ESCAPED) return -1;
    if (openReportStream() != 0 || !platform::beginReportJob(g_sink.out)) {
        closeReportStream();  // the next job looks at the printer afresh
        tui::MessageBox(kPrinterErrorLines, tui::MSG_ERROR);
        return -1;
    }
    g_sink.lineCount = 0;
    int count = std::min<int>(cfg.setupLength, static_cast<int>(cfg.setupCodes.size()));
    for (int i = 0; i < count; ++i) reportChar(cfg.setupCodes[i] & 0xFF);
    if (cfg.headerName[0] != '\0') {
        std::string header(cfg.headerName.data(), strnlen(cfg.headerName.data(), 16));
        printFileToReport(header.c_str());
    }
    return 0;
}

int openReportStream() {
    if (streamOpen()) return 0;
    const config::SetupConfig& cfg = config::setupConfig();
    int selection = cfg.printerIndex;
    bool opened = false;
    if (selection <= 2) {
        if (cfg.printerCheck == 0 &&
            (platform::printerPortStatus(selection) & platform::PRN_NOT_READY)) {
            return -1;
        }
        opened = platform::openPrinterPort(g_sink.out, selection);
    } else if (selection == config::PRINTER_FILE) {
        opened = platform::openReportOutput(g_sink.out, kReportFileName, true);
    }
    if (!opened) return -1;
    g_sink.openedGeneration = cfg.printerGeneration;
    static bool exitHook = (std::atexit(closeAtExit), true);
    (void)exitHook;
    return 0;
}

void closeReportStream() {
    platform::closeReportOutput(g_sink.out);
}

bool reportStreamOpen() {
    return streamOpen();
}

void reportChar(int ch) {
    if (!streamOpen()) return;
    ch &= 0xFF;
    if (g_sink.lineCount == 0 && g_sink.newPagePending && paged()) {
        while (g_sink.lineCount < margin()) {
            put(LF);
            ++g_sink.lineCount;
        }
        // A line begun on the previous page goes on at its column.
        for (int i = 1; i < g_sink.column; ++i) put(' ');
    }
    g_sink.newPagePending = false;

    if (ch == LF) {
        g_sink.column = 1;
        ++g_sink.lineCount;
        if (paged() && g_sink.lineCount >= linesPerPage() - margin()) {
            while (g_sink.lineCount < linesPerPage()) {
                put(LF);
                ++g_sink.lineCount;
            }
            g_sink.lineCount = 0;
            g_sink.newPagePending = true;
        }
        put(LF);
    } else if (ch == CR) {
        g_sink.column = 1;
        put(CR);
    } else if (ch >= 0x20 && ch <= 0x7D) {
        ++g_sink.column;
        put(ch);
    } else if (ch != 0) {
        put(ch);
    }
}

void reportNewline() {
    reportChar(LF);
}

// Characters that only advance the column: printable, and not the "%" that reportText
// treats specially.
constexpr std::array<bool, 256> kPlainRunChar = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c <= 0x7D; ++c) plain[c] = c != '%';
    return plain;
}();
[[gnu::always_inline]] inline bool plainRunChar(char c) {
    return kPlainRunChar[static_cast<unsigned char>(c)];
}

// True when all eight bytes of w are plain run characters: none below 0x20, none above
// 0x7D, none a "%" (which also rules out the terminating NUL).
[[gnu::always_inline]] inline bool plainWord(uint64_t w) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kHigh = 0x8080808080808080ULL;
    auto hasZeroByte = [](uint64_t v) { return ((v - kOnes) & ~v & kHigh) != 0; };
    auto hasByteBelow = [](uint64_t v, unsigned n) {  // some byte < n, for n <= 128
        return ((v - kOnes * n) & ~v & kHigh) != 0;
    };
    if (w & kHigh) return false;                       // a byte of 0x80 or more
    if (hasByteBelow(w, 0x20)) return false;           // a control byte or NUL
    if ((w + kOnes * 2) & kHigh) return false;         // a byte of 0x7E or 0x7F
    if (hasZeroByte(w ^ (kOnes * '%'))) return false;  // a percent sign
    return true;
}

namespace {

// Plain characters (each advances the column) once the page is begun, in one piece.
void writePlainRun(const unsigned char* bytes, size_t n) {
    platform::writeReportBytes(g_sink.out, bytes, n);
    g_sink.column += static_cast<int>(n);
    endReportOnFailure();
}

}  // namespace

std::string percentEscaped(const char* s) {
    std::string escaped;
    for (; s && *s; ++s) {
        escaped += *s;
        if (*s == '%') escaped += '%';
    }
    return escaped;
}

void reportLiteral(const char* s) {
    if (s) reportText(percentEscaped(s).c_str());
}

void reportText(const char* s) {
    if (!s) return;
    if (!streamOpen()) return;  // every character would be dropped
    const char* const end = s + std::strlen(s);
    while (*s) {
        // Once the page is begun, a run of plain characters goes out in one piece: the same
        // bytes and column as one reportChar for each.
        if (!g_sink.newPagePending && plainRunChar(*s)) {
            const char* run = s;
            // Eight characters at a time while all are plain, then one at a time.
            uint64_t word;
            while (end - run >= 8 && (std::memcpy(&word, run, 8), plainWord(word))) run += 8;
            while (plainRunChar(*run)) ++run;
            writePlainRun(reinterpret_cast<const unsigned char*>(s), static_cast<size_t>(run - s));
            if (!streamOpen()) return;
            s = run;
            continue;
        }
        char c = *s++;
        if (c == '\n' || c == '\r') {
            // CR LF and LF CR are one line end, like a lone LF or CR.
            char pair = c == '\n' ? '\r' : '\n';
            if (*s == pair) ++s;
            reportNewline();
        } else if (c == '%') {
            if (*s == '%') {
                reportChar('%');
                ++s;
            } else if (*s) {
                ++s;  // a stray conversion: dropped with its character
            }
        } else {
            reportChar(static_cast<unsigned char>(c));
        }
    }
}

void reportPrintf(const char* format, ...) {
    char buffer[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    reportText(buffer);
}

void reportBlanks(int n) {
    for (int i = 0; i <= n; ++i) reportChar(' ');
}

void reportMoveToColumn(int c) {
    if (c < g_sink.column) {
        // A printer head can go back to the line start; the file cannot move left.
        if (selectionIsPort()) reportChar(CR);
    } else {
        c -= g_sink.column;
    }
    reportBlanks(c);
}

void reportTableLine(int c, const char* text, int newlines) {
    const size_t n = std::strlen(text);
    const int blanks = c - g_sink.column + 1;
    // Once the page is begun, a line whose ends leave the page going on is built straight
    // into the output buffer: its blanks, its text and a CR LF for each line end, as
    // reportChar would have put them one by one. A printer that takes each line as it ends,
    // and a line that ends the page, go the long way.
    constexpr int kMaxDirect = 256;
    if (streamOpen() && !g_sink.newPagePending && !g_sink.out.lineFlush && blanks > 0 &&
        blanks <= kMaxDirect && n <= kMaxDirect && newlines >= 0 && newlines <= 4 &&
        (!paged() || g_sink.lineCount + newlines < linesPerPage() - margin())) {
        assert(std::all_of(text, text + n, [](char ch) { return plainRunChar(ch); }));
        const size_t size = static_cast<size_t>(blanks) + n + 2 * static_cast<size_t>(newlines);
        unsigned char* p = platform::reserveReportBytes(g_sink.out, size);
        if (!p) {
            endReportOnFailure();
            return;
        }
        std::memset(p, ' ', static_cast<size_t>(blanks));
        std::memcpy(p + blanks, text, n);
        p += static_cast<size_t>(blanks) + n;
        for (int i = 0; i < newlines; ++i, p += 2) std::memcpy(p, "\r\n", 2);
        if (newlines > 0) {
            g_sink.column = 1;
            g_sink.lineCount += newlines;
        } else {
            g_sink.column += blanks + static_cast<int>(n);
        }
        return;
    }
    reportMoveToColumn(c);
    reportText(text);
    for (int i = 0; i < newlines; ++i) reportNewline();
}

int reportColumn() {
    return g_sink.column;
}
int reportLineCount() {
    return g_sink.lineCount;
}

namespace {

// The screen shows a text the way the report prints it: "%%" as one "%", and a "%" with
// the character after it dropped (there are never arguments to format).
std::string screenForm(const char* s) {
    std::string out;
    while (*s) {
        char c = *s++;
        if (c != '%') {
            out += c;
        } else if (*s == '%') {
            out += '%';
            ++s;
        } else if (*s) {
            ++s;
        }
    }
    return out;
}

}  // namespace

void screenLiteral(const char* s, int colour) {
    if (s) screenText(percentEscaped(s).c_str(), colour);
}

void screenText(const char* s, int colour) {
    if (!s) return;
    const int row = tui::CursorRow();
    const int col = tui::CursorCol();
    tui::PrintAt("%s", static_cast<uint8_t>(colour), screenForm(s).c_str());
    tui::SetCursor(row, col + static_cast<int>(std::strlen(s)));
}

void printFileToReport(const char* name) {
    if (!name || !*name) return;
    // Only the user's own file, never reached through a link: settings could name another
    // user's file, or a link to a secret, and the report would carry it off.
    int fd = platform::openOwnFile(name);
    if (fd < 0) return;
    struct stat st {};
    // Only a regular file, and only as much of it as there was when it was opened: a
    // device would never end, and the report file itself grows while it is copied.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return;
    }
    off_t left = st.st_size;
    unsigned char buffer[4096];
    bool pendingCR = false;  // a text file's CR LF is one line end
    while (left > 0) {
        ssize_t n = read(fd, buffer, static_cast<size_t>(std::min<off_t>(left, sizeof buffer)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        left -= n;
        for (ssize_t i = 0; i < n; ++i) {
            int ch = buffer[i] & 0x7F;
            if (pendingCR) {
                pendingCR = false;
                if (ch != LF) reportChar(CR);
            }
            if (ch == CR) {
                pendingCR = true;
                continue;
            }
            reportChar(ch);
        }
    }
    if (pendingCR) reportChar(CR);
    close(fd);
}

void finishReport() {
    const config::SetupConfig& cfg = config::setupConfig();
    reportNewline();
    if (cfg.footerName[0] != '\0') {
        std::string footer(cfg.footerName.data(), strnlen(cfg.footerName.data(), 16));
        printFileToReport(footer.c_str());
    }
    // Padding only advances while the stream is open.
    if (paged()) {
        while (streamOpen() && g_sink.lineCount < linesPerPage() - margin() - 2) reportNewline();
    }
    reportPrintf(g_trailerFormat.data(), kVersionText);
    reportText("\n");
    reportText(g_trailerLine.data());
    reportText("\n");
}

void flushReport() {
    if (!streamOpen()) return;
    // The end of a report: on a spooler destination this hands the job over.
    platform::endReportJob(g_sink.out);
    endReportOnFailure();
}

void reportRawChar(int ch) {
    if (streamOpen()) put(ch & 0xFF);
}

void resetReportLineCount() {
    g_sink.lineCount = 0;
}

void restoreTrailerTexts() {
    if (g_trailersRestored) return;
    g_trailersRestored = true;
    platform::unscrambleInPlace(g_trailerFormat.data());
    platform::unscrambleInPlace(g_trailerLine.data());
}

const char* trailerFormat() {
    return g_trailerFormat.data();
}
const char* trailerLine() {
    return g_trailerLine.data();
}

void resetReportSink() {
    platform::closeReportOutput(g_sink.out);
    g_sink.openedGeneration = 0;
    g_sink.lineCount = 0;
    g_sink.newPagePending = true;
    g_sink.column = 0;
}

}  // namespace report
