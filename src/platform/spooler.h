// Printing through the system's print spooler. A printer port without a device prints to a
// spooler destination: the one VALMOR_PRINTERS names for it ("LPT1=office;LPT2=pdf"), else,
// for LPT1 only, the spooler's default destination. A report goes to the spooler as one job
// whose document holds exactly the bytes of the report stream; nothing passes through a
// shell.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/printer.h"

namespace platform {

// The environment variable that maps the ports to destinations.
inline constexpr const char* kPrinterMapVariable = "VALMOR_PRINTERS";

// A destination as the map names it.
struct SpoolerDestination {
    std::string name;    // "" is the spooler's default destination
    bool usable = true;  // false: the map gives the port a text that names no destination
    bool operator==(const SpoolerDestination&) const = default;
};

// What the map says for each port (LPT1..LPT3): nothing, or a destination.
using PrinterMap = std::array<std::optional<SpoolerDestination>, kPrinterPorts>;

// Entries "PORT=NAME" separated by ";", blanks around either part ignored, the port named
// in any letter case; a later entry for a port replaces an earlier one. Entries for other
// names or without "=" are ignored. A name that is empty, too long or holds a blank, a
// control character or one of / \ ? ' " # is kept as unusable, so printing to that port
// fails instead of going somewhere else.
PrinterMap parsePrinterMap(std::string_view text);

// The destination of port 0..2: the map's, else the default destination for LPT1. None for
// the other ports without an entry.
std::optional<SpoolerDestination> portDestination(const PrinterMap& map, int port);

// What the spooler says about a destination.
struct DestinationState {
    bool found = false;     // the spooler could be reached and knows the destination
    int printerState = 3;   // 3 idle, 4 processing, 5 stopped
    bool accepting = true;  // the destination accepts jobs
    std::string reasons;    // its state reasons, as a list separated by ","
};

// The destination's state as a port's PRN_ status bits: missing or stopped is off line (a
// time-out), refusing jobs an I/O error, out of paper as the port says it.
int destinationStatus(const DestinationState& state);
// A destination that is missing, stopped or refusing jobs cannot take a report (out of
// paper only matters to the printer status check, as on a port).
bool destinationTakesJobs(const DestinationState& state);

// The spooler's answer for a destination (found false when it cannot be reached).
DestinationState queryDestination(const SpoolerDestination& destination);

// A destination that takes jobs, and the job being written to it.
struct SpoolerJob;

// Opens a destination for jobs; null when it cannot take them.
std::shared_ptr<SpoolerJob> openSpooler(const SpoolerDestination& destination);
// True when the destination still takes jobs (asked again at the start of each job).
bool spoolerTakesJobs(SpoolerJob& job);
// Adds bytes to the current job, starting one first when none is open. 0 or an errno value
// (EIO when the spooler refused the job or its data).
int spoolerWrite(SpoolerJob& job, const unsigned char* bytes, size_t n);
// Ends the current job so that the spooler prints it. 0 when it took the job, or when no
// job was open; else EIO.
int spoolerFinishJob(SpoolerJob& job);
// Withdraws the current job, if any (a report that failed on its way).
void spoolerCancelJob(SpoolerJob& job);

// Test seam: the library keeps the spooler's address it first found (CUPS_SERVER, the
// client configuration); this makes it look again at the next connection. Nothing when the
// library was never loaded.
void forgetSpoolerServer();

}  // namespace platform
