// Printer ports: only a character device (or the seam's FIFO) is ever opened, never through
// a link; a write that waits on a stalled port reads the keyboard, so Esc gives the output
// up and Ctrl-C ends the program at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/fifo_port.h"
#include "platform/keys.h"
#include "platform/late_key_console.h"
#include "platform/memory_console.h"
#include "platform/printer.h"
#include "platform/terminal_console.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PrinterPortTest : public testing::Test {
  protected:
    fs::path dir;
    platform::ReportOutput out;
    void SetUp() override {
        char tmpl[] = "/tmp/valmor-port-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        platform::resetPrinterSeams();
    }
    void TearDown() override {
        platform::closeReportOutput(out);
        platform::resetPrinterSeams();
        platform::setConsole(nullptr);
        fs::remove_all(dir);
    }
    // Writes lines to the open port until a write fails, at most n bytes.
    void writeUntilFailure(size_t n) {
        for (size_t i = 0; i < n && !platform::reportOutputFailed(out); ++i)
            platform::writeReportByte(out, i % 64 == 63 ? '\n' : 'x');
    }
};

// What stands at the port's path decides: a character device or the seam's FIFO is the
// port; a regular file, a directory, or a link to anything is a printer error, and the file
// behind a link keeps its bytes.
TEST_F(PrinterPortTest, OnlyADeviceOrTheSeamsFifoIsAPort) {
    testports::FifoPort fifo((dir / "fifo").string());
    ASSERT_TRUE(fifo.ok());
    std::ofstream(dir / "victim") << "keep me";
    fs::create_directory(dir / "directory");
    fs::create_symlink(dir / "victim", dir / "link-to-file");
    fs::create_symlink(dir / "fifo", dir / "link-to-fifo");
    fs::create_symlink("/dev/null", dir / "link-to-device");
    struct Case {
        std::string path;
        bool opens;
    } cases[] = {
        {"/dev/null", true},
        {fifo.path(), true},
        {(dir / "victim").string(), false},
        {(dir / "directory").string(), false},
        {(dir / "link-to-file").string(), false},
        {(dir / "link-to-fifo").string(), false},
        {(dir / "link-to-device").string(), false},
        {(dir / "missing").string(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        platform::setPrinterPortPath(1, c.path);
        EXPECT_EQ(platform::openPrinterPort(out, 1), c.opens);
        EXPECT_EQ(platform::reportOutputOpen(out), c.opens);
        platform::writeReportByte(out, 'A');
        platform::closeReportOutput(out);
    }
    EXPECT_EQ(readFile(dir / "victim"), "keep me");
    EXPECT_EQ(fifo.take(), "A");
}

// Outside the seam a port must be a character device: a FIFO is refused there too.
TEST_F(PrinterPortTest, ARealPortIsNeverAFifo) {
    testports::FifoPort fifo((dir / "fifo").string());
    ASSERT_TRUE(fifo.ok());
    EXPECT_FALSE(platform::openReportOutput(out, fifo.path(), false));
    EXPECT_TRUE(platform::openReportOutput(out, "/dev/null", false));
}

// The keyboard while a write waits on a port whose reader never reads: a key other than Esc
// is dropped and the write waits on; Esc, typed 200 ms into the wait, gives the output up
// within 100 ms, long before the stall time-out.
TEST_F(PrinterPortTest, EscWhileAWriteWaitsGivesTheOutputUpAtOnce) {
    testports::FifoPort fifo((dir / "fifo").string(), 4096);  // never read
    ASSERT_TRUE(fifo.ok());
    platform::setPrinterPortPath(0, fifo.path());
    platform::MemoryConsole mc;
    mc.typeAhead({'x', false}).typeAhead({platform::keys::KC_F1, true});
    const Clock::time_point start = Clock::now();
    testports::LateKeyConsole keyboard(mc, {platform::keys::KC_ESC, false},
                                       start + std::chrono::milliseconds(200));
    platform::setConsole(&keyboard);
    ASSERT_TRUE(platform::openPrinterPort(out, 0));
    writeUntilFailure(1 << 20);
    const Clock::time_point end = Clock::now();
    EXPECT_TRUE(platform::reportOutputFailed(out));
    EXPECT_EQ(out.error, ECANCELED);
    EXPECT_EQ(mc.keysLeft(), 0u) << "the other keys were read and dropped";
    ASSERT_NE(keyboard.readAt, Clock::time_point{}) << "Esc was never read";
    EXPECT_LT(end - keyboard.readAt, std::chrono::milliseconds(100));
    EXPECT_LT(keyboard.readAt - (start + std::chrono::milliseconds(200)),
              std::chrono::milliseconds(100));
    // The rest is dropped without waiting again.
    const Clock::time_point after = Clock::now();
    for (int i = 0; i < 10000; ++i) platform::writeReportByte(out, '\n');
    platform::flushReportOutput(out);
    EXPECT_LT(Clock::now() - after, std::chrono::milliseconds(100));
}

TEST_F(PrinterPortTest, AStallWithoutKeysEndsAfterTheTimeOut) {
    testports::FifoPort fifo((dir / "fifo").string(), 4096);  // never read
    ASSERT_TRUE(fifo.ok());
    platform::setPrinterPortPath(0, fifo.path());
    platform::setReportStallTimeout(150);
    platform::MemoryConsole mc;
    platform::setConsole(&mc);
    ASSERT_TRUE(platform::openPrinterPort(out, 0));
    const Clock::time_point start = Clock::now();
    writeUntilFailure(1 << 20);
    EXPECT_EQ(out.error, ETIMEDOUT);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(150));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
}

// Ctrl-C on the real terminal console while a write waits ends the program with code 3, not
// after the ten-second stall.
TEST_F(PrinterPortTest, CtrlCWhileAWriteWaitsEndsTheProgram) {
    testports::FifoPort fifo((dir / "fifo").string(), 4096);  // never read
    ASSERT_TRUE(fifo.ok());
    platform::setPrinterPortPath(0, fifo.path());
    int keys[2];
    ASSERT_EQ(pipe(keys), 0);
    FILE* in = fdopen(keys[0], "r");
    FILE* screen = std::tmpfile();
    ASSERT_TRUE(in && screen);
    auto console = platform::TerminalConsole::create(in, screen, "xterm-256color", 25, 80);
    ASSERT_TRUE(console);
    ASSERT_EQ(write(keys[1], "\x03", 1), 1);
    platform::setConsole(console.get());
    ASSERT_TRUE(platform::openPrinterPort(out, 0));
    const Clock::time_point start = Clock::now();
    EXPECT_EXIT(
        {
            writeUntilFailure(1 << 20);
            std::_Exit(4);  // the write gave up instead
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
