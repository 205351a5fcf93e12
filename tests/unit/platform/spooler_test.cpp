// The spooler's pure parts: the port-to-destination map of VALMOR_PRINTERS, and what a
// destination's state means to the printer status check. A port without a device whose
// destination cannot be reached is a printer error.
#include "platform/spooler.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using platform::DestinationState;
using platform::PrinterMap;
using platform::SpoolerDestination;

std::string describe(const std::optional<SpoolerDestination>& d) {
    if (!d) return "-";
    if (!d->usable) return "!" + d->name;
    return d->name.empty() ? "(default)" : d->name;
}

// Each port's destination after the map: "-" none, "!" unusable.
std::string destinations(const char* text) {
    const PrinterMap map = platform::parsePrinterMap(text);
    std::string all;
    for (int port = 0; port < platform::kPrinterPorts; ++port) {
        if (port) all += ' ';
        all += describe(platform::portDestination(map, port));
    }
    return all;
}

TEST(PrinterMap, PortsToDestinations) {
    struct Case {
        const char* text;
        const char* ports;  // LPT1 LPT2 LPT3
    } cases[] = {
        {"", "(default) - -"},
        {"LPT1=office;LPT2=pdf", "office pdf -"},
        {"LPT2=pdf", "(default) pdf -"},  // LPT1 keeps the default destination
        {"  lpt3 = Lab_2  ; Lpt1=x ;", "x - Lab_2"},
        {"LPT1=a;LPT1=b", "b - -"},                   // the later entry holds
        {"LPT4=a;PRN=b;LPT1;=c;;", "(default) - -"},  // entries for no port are ignored
        {"LPT1=;LPT2=two words;LPT3=a/b", "! !two words !a/b"},
        {"LPT1=q'uote;LPT2=h#sh;LPT3=back\\slash", "!q'uote !h#sh !back\\slash"},
        {"LPT1=\tTabbed\t", "Tabbed - -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(destinations(c.text), c.ports);
    }
    const std::string longest(127, 'n');
    EXPECT_EQ(destinations(("LPT1=" + longest).c_str()), longest + " - -");
    EXPECT_EQ(destinations(("LPT1=" + longest + "n").c_str()), "!" + longest + "n - -");
}

// A destination's state as the status check sees it, and whether a report may go there.
TEST(DestinationState, StatusBitsAndJobs) {
    using namespace platform;
    struct Case {
        const char* what;
        DestinationState state;
        int status;
        bool takesJobs;
    } cases[] = {
        {"idle", {true, 3, true, "none"}, PRN_SELECTED | PRN_NOT_BUSY, true},
        {"printing", {true, 4, true, "none"}, PRN_SELECTED, true},
        {"missing or out of reach", {false, 3, true, ""}, PRN_TIMEOUT, false},
        {"stopped", {true, 5, true, "paused"}, PRN_TIMEOUT, false},
        {"refusing jobs", {true, 3, false, "none"}, PRN_SELECTED | PRN_IO_ERROR, false},
        {"out of paper",
         {true, 4, true, "media-empty-error"},
         PRN_SELECTED | PRN_OUT_OF_PAPER,
         true},
        {"paper asked for, among others",
         {true, 3, true, "toner-low-warning, media-needed"},
         PRN_SELECTED | PRN_NOT_BUSY | PRN_OUT_OF_PAPER,
         true},
        {"a reason that only starts alike",
         {true, 3, true, "media-empty-soon"},
         PRN_SELECTED | PRN_NOT_BUSY,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int status = destinationStatus(c.state);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(destinationTakesJobs(c.state), c.takesJobs);
        // With the status check on, every state that cannot print is "not ready".
        EXPECT_EQ((status & PRN_NOT_READY) == 0, c.takesJobs && !(status & PRN_OUT_OF_PAPER));
    }
}

// A port without a device and a spooler that cannot be reached: the port is off line and
// cannot be opened (the sink shows "Printer Error!").
TEST(SpoolerPort, UnreachableSpoolerIsAPrinterError) {
    struct stat st {};
    if (lstat("/dev/lp2", &st) == 0 || lstat("/dev/usb/lp2", &st) == 0)
        GTEST_SKIP() << "this machine has a device for LPT3";
    setenv("CUPS_SERVER", "/nonexistent/valmor-test/cups.sock", 1);
    setenv(platform::kPrinterMapVariable, "LPT3=office", 1);
    platform::resetPrinterSeams();
    EXPECT_EQ(platform::printerPortPath(2), "");
    EXPECT_EQ(platform::printerPortStatus(2), platform::PRN_TIMEOUT);
    platform::ReportOutput out;
    EXPECT_FALSE(platform::openPrinterPort(out, 2));
    EXPECT_FALSE(platform::reportOutputOpen(out));
    unsetenv(platform::kPrinterMapVariable);
    unsetenv("CUPS_SERVER");
}

}  // namespace
