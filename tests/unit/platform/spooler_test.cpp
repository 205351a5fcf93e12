// The spooler's pure parts: the port-to-destination map of VALMOR_PRINTERS, and what a
// destination's state means to the printer status check. A port without a device whose
// destination cannot be reached, or whose library cannot be loaded, is a printer error; a
// spooler that never answers is waited for as a stalled port is (keys read, Esc gives up,
// Ctrl-C ends the program, the stall time-out ends the wait).
#include "platform/spooler.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/keys.h"
#include "platform/late_key_console.h"
#include "platform/memory_console.h"
#include "platform/spooler_library.h"
#include "platform/terminal_console.h"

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

using Clock = std::chrono::steady_clock;

// LPT3 without a device, mapped to a destination of the spooler at CUPS_SERVER.
class SpoolerPortTest : public testing::Test {
  protected:
    platform::ReportOutput out;
    void SetUp() override {
        struct stat st {};
        if (lstat("/dev/lp2", &st) == 0 || lstat("/dev/usb/lp2", &st) == 0)
            GTEST_SKIP() << "this machine has a device for LPT3";
        setenv(platform::kPrinterMapVariable, "LPT3=office", 1);
        platform::resetPrinterSeams();
    }
    void TearDown() override {
        platform::closeReportOutput(out);
        platform::resetPrinterSeams();
        platform::setSpoolerLibraryName("");
        platform::setConsole(nullptr);
        unsetenv(platform::kPrinterMapVariable);
        unsetenv("CUPS_SERVER");
    }
};

// A library that cannot be loaded, or lacks what printing needs, makes a spooler port a
// printer error, as an unreachable spooler does; the usual name loads again afterwards.
TEST_F(SpoolerPortTest, AnUnloadableLibraryIsAPrinterError) {
    for (const char* name : {"libvalmor-no-such-library.so.9", "libm.so.6"}) {
        SCOPED_TRACE(name);
        platform::setSpoolerLibraryName(name);
        EXPECT_EQ(platform::spoolerLibrary(), nullptr);
        EXPECT_EQ(platform::printerPortStatus(2), platform::PRN_TIMEOUT);
        EXPECT_FALSE(platform::openPrinterPort(out, 2));
        EXPECT_FALSE(platform::reportOutputOpen(out));
    }
    platform::setSpoolerLibraryName("");
    EXPECT_NE(platform::spoolerLibrary(), nullptr);
}

// A spooler that takes connections (the kernel completes them from the listen queue) and
// never answers.
class SilentSpooler {
  public:
    SilentSpooler() {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(fd_, 16) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        setenv("CUPS_SERVER", ("127.0.0.1:" + std::to_string(ntohs(addr.sin_port))).c_str(), 1);
        ok_ = true;
    }
    ~SilentSpooler() { close(fd_); }
    SilentSpooler(const SilentSpooler&) = delete;
    SilentSpooler& operator=(const SilentSpooler&) = delete;
    bool ok() const { return ok_; }

  private:
    int fd_ = -1;
    bool ok_ = false;
};

TEST_F(SpoolerPortTest, ASilentSpoolerIsGivenUpAfterTheStallTimeOut) {
    SilentSpooler spooler;
    ASSERT_TRUE(spooler.ok());
    platform::setReportStallTimeout(300);
    platform::MemoryConsole mc;
    platform::setConsole(&mc);
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(platform::printerPortStatus(2), platform::PRN_TIMEOUT);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    EXPECT_FALSE(platform::openPrinterPort(out, 2));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(6));
}

// Esc typed 200 ms into the wait gives the port up within 100 ms of being read, long before
// the ten-second stall time-out. (The library's one wait that reads no keys, up to a second
// for a request to be acknowledged, may delay the reading.)
TEST_F(SpoolerPortTest, EscWhileTheSpoolerIsAwaitedGivesUpAtOnce) {
    SilentSpooler spooler;
    ASSERT_TRUE(spooler.ok());
    platform::MemoryConsole mc;
    const Clock::time_point start = Clock::now();
    testports::LateKeyConsole keyboard(mc, {platform::keys::KC_ESC, false},
                                       start + std::chrono::milliseconds(200));
    platform::setConsole(&keyboard);
    EXPECT_FALSE(platform::openPrinterPort(out, 2));
    const Clock::time_point end = Clock::now();
    ASSERT_NE(keyboard.readAt, Clock::time_point{}) << "Esc was never read";
    EXPECT_LT(end - keyboard.readAt, std::chrono::milliseconds(100));
    EXPECT_LT(end - start, std::chrono::milliseconds(1500));
}

// Ctrl-C on the real terminal console while the spooler is awaited ends the program with
// code 3 at once, not after the stall time-out.
TEST_F(SpoolerPortTest, CtrlCWhileTheSpoolerIsAwaitedEndsTheProgram) {
    SilentSpooler spooler;
    ASSERT_TRUE(spooler.ok());
    int keys[2];
    ASSERT_EQ(pipe(keys), 0);
    FILE* in = fdopen(keys[0], "r");
    FILE* screen = std::tmpfile();
    ASSERT_TRUE(in && screen);
    auto console = platform::TerminalConsole::create(in, screen, "xterm-256color", 25, 80);
    ASSERT_TRUE(console);
    ASSERT_EQ(write(keys[1], "\x03", 1), 1);
    platform::setConsole(console.get());
    const Clock::time_point start = Clock::now();
    EXPECT_EXIT(
        {
            platform::printerPortStatus(2);
            std::_Exit(4);  // the wait ended otherwise
        },
        testing::ExitedWithCode(3), "");
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    platform::setConsole(nullptr);
    console.reset();
    std::fclose(in);
    std::fclose(screen);
    close(keys[1]);
}

}  // namespace
