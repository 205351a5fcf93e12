#include "platform/printer.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/spooler.h"

namespace platform {

namespace {

struct PrinterSeams {
    std::array<std::string, kPrinterPorts> paths;
    std::array<int, kPrinterPorts> statuses{-1, -1, -1};
    int stallTimeoutMs = 10000;
};
PrinterSeams g_seams;

bool validPort(int port) {
    return port >= 0 && port < kPrinterPorts;
}

// Anything at all under that name, a dangling link included: a port device that is there
// but unusable is a printer error, never a reason to look elsewhere.
bool exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// Opens a port device for writing without blocking and without following a link at its
// name. Only a character device is a port; the seam may also point at a FIFO. -1 for
// anything else (a regular file, a directory, a link), which is never written.
int openPortDevice(const std::string& path, bool fifoAllowed) {
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    const bool port =
        fstat(fd, &st) == 0 && (S_ISCHR(st.st_mode) || (fifoAllowed && S_ISFIFO(st.st_mode)));
    if (port) return fd;
    close(fd);
    errno = ENODEV;
    return -1;
}

// Reads the keys typed while a write waits: true for Esc, which gives the output up.
// Ctrl-C never gets here: the console ends the program when it sees it. Other keys are
// dropped, as while a report prints.
bool escapeTyped() {
    if (!hasConsole()) return false;
    while (console().keyWaiting()) {
        const KeyEvent key = console().readKey();
        if (!key.extended && key.code == keys::KC_ESC) return true;
    }
    return false;
}

// Maps the parallel-port status register (as LPGETSTATUS reports it) to the PRN_ bits.
int mapLinuxStatus(int s) {
    int result = 0;
    if (s & LP_POUTPA) result |= PRN_OUT_OF_PAPER;
    if (!(s & LP_PERRORP)) result |= PRN_IO_ERROR;  // the error line is active low
    if (s & LP_PSELECD)
        result |= PRN_SELECTED;
    else
        result |= PRN_TIMEOUT;                 // off line
    if (s & LP_PBUSY) result |= PRN_NOT_BUSY;  // the busy line is inverted
    return result;
}

// How often a waiting write looks at the keyboard: well inside the 100 ms in which Esc and
// Ctrl-C must be answered.
constexpr int kKeyPollMs = 10;

// Writes the buffer, waiting while the device makes no progress for at most the stall
// timeout and reading the keys meanwhile. 0 when all went out, else the error (ETIMEDOUT
// for a stall, ECANCELED when Esc gave it up).
int writeOut(int fd, const unsigned char* p, size_t n) {
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::milliseconds(g_seams.stallTimeoutMs);
    while (n > 0) {
        const ssize_t w = writeWithinSizeLimit(fd, p, n);
        if (w > 0) {
            p += w;
            n -= static_cast<size_t>(w);
            deadline = Clock::now() + std::chrono::milliseconds(g_seams.stallTimeoutMs);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && errno != EAGAIN) return errno;
        if (escapeTyped()) return ECANCELED;
        if (Clock::now() >= deadline) return ETIMEDOUT;
        pollfd ready{fd, POLLOUT, 0};
        poll(&ready, 1, kKeyPollMs);
    }
    return 0;
}

// A printer gets each line as it ends; the report file is written in large blocks.
void attachOutput(ReportOutput& out, int fd, bool lineFlush) {
    out.fd = fd;
    out.failed = false;
    out.error = 0;
    out.used = 0;
    out.lineFlush = lineFlush;
}

// The spooler destination of port 0..2, as the environment maps it.
std::optional<SpoolerDestination> spoolerDestination(int port) {
    const char* map = std::getenv(kPrinterMapVariable);
    return portDestination(parsePrinterMap(map ? map : ""), port);
}

}  // namespace

std::string printerPortPath(int port) {
    if (!validPort(port)) return {};
    if (!g_seams.paths[port].empty()) return g_seams.paths[port];
    for (const char* dir : {"/dev/lp", "/dev/usb/lp"}) {
        std::string path = dir + std::to_string(port);
        if (exists(path)) return path;
    }
    return {};
}

int printerPortStatus(int port) {
    if (!validPort(port)) return PRN_TIMEOUT;
    if (g_seams.statuses[port] >= 0) return g_seams.statuses[port];
    if (!g_seams.paths[port].empty()) return PRN_SELECTED | PRN_NOT_BUSY;
    const std::string path = printerPortPath(port);
    if (path.empty()) {
        const auto destination = spoolerDestination(port);
        return destination ? destinationStatus(queryDestination(*destination)) : PRN_TIMEOUT;
    }
    int fd = openPortDevice(path, false);
    if (fd < 0) {
        if (errno == ENOSPC) return PRN_OUT_OF_PAPER;
        if (errno == EIO) return PRN_IO_ERROR;
        return PRN_TIMEOUT;
    }
    int status = 0;
    int result = ioctl(fd, LPGETSTATUS, &status) == 0 ? mapLinuxStatus(status) : PRN_TIMEOUT;
    close(fd);
    return result;
}

void setPrinterPortPath(int port, const std::string& path) {
    if (validPort(port)) g_seams.paths[port] = path;
}

void setPrinterPortStatus(int port, int status) {
    if (validPort(port)) g_seams.statuses[port] = status < 0 ? -1 : status;
}

void setReportStallTimeout(int milliseconds) {
    g_seams.stallTimeoutMs = milliseconds < 0 ? 0 : milliseconds;
}

int reportStallTimeout() {
    return g_seams.stallTimeoutMs;
}

bool escapeTypedWhileWaiting() {
    return escapeTyped();
}

void resetPrinterSeams() {
    g_seams = PrinterSeams{};
    forgetSpoolerServer();
}

bool openReportOutput(ReportOutput& out, const std::string& path, bool create) {
    closeReportOutput(out);
    if (path.empty()) return false;
    // A report writer must not be killed by a reader that went away (the program ignores
    // SIGPIPE from its start; this keeps other users of the printer code safe too).
    std::signal(SIGPIPE, SIG_IGN);
    // Non-blocking, so that a device or FIFO nobody reads fails at once instead of hanging
    // the program; writes wait for a slow device within the stall timeout. A report file is
    // only ever a regular file or a new one, never written through a link.
    const int fd =
        create ? openFileForWriting(path, WriteOpen::Truncate) : openPortDevice(path, false);
    if (fd < 0) return false;
    attachOutput(out, fd, !create);
    return true;
}

bool openPrinterPort(ReportOutput& out, int port) {
    closeReportOutput(out);
    if (!validPort(port)) return false;
    std::signal(SIGPIPE, SIG_IGN);
    const std::string path = printerPortPath(port);
    if (path.empty()) {
        const auto destination = spoolerDestination(port);
        if (destination) out.spooler = openSpooler(*destination);
        attachOutput(out, -1, false);
        return out.spooler != nullptr;
    }
    const int fd = openPortDevice(path, !g_seams.paths[port].empty());
    if (fd < 0) return false;
    attachOutput(out, fd, true);
    return true;
}

bool beginReportJob(ReportOutput& out) {
    if (!out.spooler) return reportOutputOpen(out);
    endReportJob(out);
    return !out.failed && spoolerTakesJobs(*out.spooler);
}

void endReportJob(ReportOutput& out) {
    flushReportOutput(out);
    if (!out.spooler || out.failed) return;
    out.error = spoolerFinishJob(*out.spooler);
    out.failed = out.error != 0;
}

bool reportOutputOpen(const ReportOutput& out) {
    return out.fd >= 0 || out.spooler;
}

void flushReportOutput(ReportOutput& out) {
    if (!reportOutputOpen(out) || out.used == 0) return;
    if (!out.failed) {
        out.error = out.spooler ? spoolerWrite(*out.spooler, out.buffer.data(), out.used)
                                : writeOut(out.fd, out.buffer.data(), out.used);
        out.failed = out.error != 0;
    }
    out.used = 0;
}

void writeReportByte(ReportOutput& out, unsigned char byte) {
    if (!reportOutputOpen(out) || out.failed) return;
    if (byte == '\n') {
        if (out.used + 2 > out.buffer.size()) flushReportOutput(out);
        out.buffer[out.used++] = '\r';
        out.buffer[out.used++] = '\n';
        if (out.lineFlush) flushReportOutput(out);
        return;
    }
    if (out.used == out.buffer.size()) flushReportOutput(out);
    out.buffer[out.used++] = byte;
}

void writeReportBytes(ReportOutput& out, const unsigned char* bytes, size_t n) {
    if (!reportOutputOpen(out) || out.failed) return;
    while (n > 0) {
        if (out.used == out.buffer.size()) flushReportOutput(out);
        const size_t room = std::min(n, out.buffer.size() - out.used);
        std::memcpy(out.buffer.data() + out.used, bytes, room);
        out.used += room;
        bytes += room;
        n -= room;
    }
}

unsigned char* reserveReportBytes(ReportOutput& out, size_t n) {
    if (!reportOutputOpen(out) || out.failed || n > out.buffer.size()) return nullptr;
    if (out.buffer.size() - out.used < n) flushReportOutput(out);
    if (out.failed) return nullptr;
    unsigned char* const room = out.buffer.data() + out.used;
    out.used += n;
    return room;
}

void closeReportOutput(ReportOutput& out) {
    if (!reportOutputOpen(out)) return;
    if (out.spooler && out.failed) spoolerCancelJob(*out.spooler);
    endReportJob(out);
    out.spooler.reset();
    if (out.fd >= 0) close(out.fd);
    out.fd = -1;
    out.failed = false;
    out.error = 0;
    out.used = 0;
}

bool reportOutputFailed(const ReportOutput& out) {
    return out.failed;
}

}  // namespace platform
