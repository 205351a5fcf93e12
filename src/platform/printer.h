// Printer ports and the report output stream. LPT1 to LPT3 are the parallel-port printer
// devices /dev/lp0..2, or the USB printer devices /dev/usb/lp0..2 where the former do not
// exist; a port with neither prints through the system's print spooler (spooler.h). A port
// device is only ever a character device, opened without following a link. A test seam
// points a port at a FIFO (or another character device) and fakes its status, so that tests
// never touch a real printer.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace platform {

inline constexpr int kPrinterPorts = 3;

// Port status bits, as the printer service reports them.
inline constexpr int PRN_TIMEOUT = 0x01;
inline constexpr int PRN_IO_ERROR = 0x08;
inline constexpr int PRN_SELECTED = 0x10;
inline constexpr int PRN_OUT_OF_PAPER = 0x20;
inline constexpr int PRN_NOT_BUSY = 0x80;
// The conditions that make a port not ready for printing.
inline constexpr int PRN_NOT_READY = PRN_TIMEOUT | PRN_IO_ERROR | PRN_OUT_OF_PAPER;

// The device path of port 0..2 (LPT1..LPT3); "" for any other number, and for a port without
// a device (it prints through the spooler).
std::string printerPortPath(int port);

// The status of port 0..2 as PRN_ bits. A port whose device cannot be opened, is not a
// character device or does not answer reports a time-out, and so does a port without a
// device whose spooler destination is missing or stopped; a port the seam points at a path
// is ready unless a status was faked for it.
int printerPortStatus(int port);

// Test seam. A path of "" puts the real device back; a status of -1 asks the device again.
// The seam's path may be a FIFO as well as a character device (a test reads the FIFO);
// anything else fails to open, as a real port would.
void setPrinterPortPath(int port, const std::string& path);
void setPrinterPortStatus(int port, int status);
// Back to the real ports; the spooler's address is looked up afresh at the next connection.
void resetPrinterSeams();

// How long a write may make no progress (a printer off line, a full pipe) before the output
// is given up. Default 10 000 ms. While a write waits, the keyboard is read: Esc gives the
// output up at once, Ctrl-C ends the program (the console does that), other keys are
// dropped.
void setReportStallTimeout(int milliseconds);
// The same rule for every wait on a printer, a port device or the spooler: how long it may
// make no progress, and the keys typed meanwhile (true when Esc was among them, which gives
// the output up; Ctrl-C ends the program in the console, other keys are dropped).
int reportStallTimeout();
bool escapeTypedWhileWaiting();

struct SpoolerJob;

// A report output stream: every LF goes out as CR LF. Output is held in a buffer that goes
// out at each line end (a port device), when full, on flush and on close. On a spooler
// destination each report is one job, ended by endReportJob.
struct ReportOutput {
    int fd = -1;                          // a port device or the report file
    std::shared_ptr<SpoolerJob> spooler;  // or a spooler destination
    bool failed = false;  // a write failed, stalled or was stopped: the rest is dropped
    int error = 0;        // why (an errno value, ETIMEDOUT for a stall, ECANCELED for Esc)
    // A printer gets each line as it ends; the report file is written in large blocks
    // and at every flush.
    bool lineFlush = false;
    size_t used = 0;
    std::array<unsigned char, 65536> buffer{};
};

// Opens path for writing. create: create or truncate a regular file (the report file),
// never through a symbolic link and never anything but a regular file (openFileForWriting);
// otherwise the path must be an existing character device, not a link. False on failure.
bool openReportOutput(ReportOutput& out, const std::string& path, bool create);
// Opens port 0..2 for writing: its character device, the seam's FIFO or device, or for a
// port without a device its spooler destination (which must exist and take jobs).
bool openPrinterPort(ReportOutput& out, int port);
bool reportOutputOpen(const ReportOutput& out);
// A report begins: true when the output can take it (a spooler destination is asked again
// whether it takes jobs; a job left open is ended first).
bool beginReportJob(ReportOutput& out);
// A report ends: everything goes out, and on a spooler destination the job is handed over
// for printing (a refused job makes the output fail).
void endReportJob(ReportOutput& out);
void writeReportByte(ReportOutput& out, unsigned char byte);
// Writes n bytes that hold no line feed (they go out as they are).
void writeReportBytes(ReportOutput& out, const unsigned char* bytes, size_t n);
// Room for n bytes at the end of the buffer (what is buffered goes out first when they do
// not fit), for the caller to fill at once with what writeReportByte would have written
// one by one; null when the output is closed or has failed, or n exceeds the buffer.
unsigned char* reserveReportBytes(ReportOutput& out, size_t n);
void flushReportOutput(ReportOutput& out);
// Closes the output; a spooler job that is still open is handed over, or withdrawn when the
// output failed.
void closeReportOutput(ReportOutput& out);
// True when a write could not finish (an error, a stall, Esc, a file that cannot grow);
// everything after it was dropped. What was written stays.
bool reportOutputFailed(const ReportOutput& out);

}  // namespace platform
