// Printing the user's guide through the printer port seam: LPT1 is a FIFO the test reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "config/config.h"
#include "help/help.h"
#include "platform/fifo_port.h"
#include "platform/memory_console.h"
#include "platform/printer.h"
#include "report/sink.h"
#include "tui/screen.h"

namespace {

namespace fs = std::filesystem;

// Tests printing the user's guide: each test scripts keys on a memory console, points printer port
// 0 at a FIFO in a fresh temporary directory, runs help::PrintUserGuide, then checks the bytes the
// FIFO received and the text left on screen. Row turns screen cells back into text by taking the
// low byte of each cell. WatchScreen and KeyDuringPrinting are before-key hooks that run at every
// key wait, either to notice a message or to inject keys once the paper prompt appears. SetUp and
// TearDown reset screen, configuration, report sink and printer seams, so no case leaks state into
// the next.
std::string Row(int row, int col, int n) {
    std::string s;
    for (int c = col; c < col + n; ++c) s += static_cast<char>(tui::GetCell(row, c) & 0xFF);
    return s;
}

// Looks for a text anywhere on the screen at every key wait.
struct ScreenWatch {
    std::string text;
    bool seen = false;
};
void WatchScreen(platform::MemoryConsole&, void* ctx) {
    auto* w = static_cast<ScreenWatch*>(ctx);
    // Scans all 25 rows of 80 columns; seen is never cleared, so a text shown at any single key
    // wait counts even if it is gone by the end.
    for (int r = 0; r < 25; ++r)
        if (Row(r, 0, 80).find(w->text) != std::string::npos) w->seen = true;
}

// At the paper prompt: its key comes from the type-ahead, and one more key stays waiting
// for the printing loop to find.
struct PaperPromptKeys {
    platform::KeyEvent waiting;
    bool queued = false;
};
void KeyDuringPrinting(platform::MemoryConsole& mc, void* ctx) {
    auto* p = static_cast<PaperPromptKeys*>(ctx);
    ScreenWatch prompt{"Position the paper"};
    WatchScreen(mc, &prompt);
    // Queues keys only once, at the first wait where the paper prompt is visible; earlier waits,
    // such as the confirmation list, are left to the scripted keys.
    if (p->queued || !prompt.seen) return;
    p->queued = true;
    // Enter answers the paper prompt. The second key stays in the type-ahead, so the printing loop
    // finds it as a key pressed while printing.
    mc.typeAhead({tui::KC_ENTER, false}).typeAhead(p->waiting);
}

class GuidePrintTest : public ::testing::Test {
  protected:
    platform::MemoryConsole mc;
    fs::path dir;
    std::unique_ptr<testports::FifoPort> port;
    void SetUp() override {
        tui::ResetScreenState();
        platform::setConsole(&mc);
        config::setConfigDefaults();
        report::resetReportSink();
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array rather
        // than a string literal.
        char tmpl[] = "/tmp/valmor-guide-XXXXXX";
        dir = mkdtemp(tmpl);
        config::setProgramDirectory(dir.string());  // without its trailing separator
        port = std::make_unique<testports::FifoPort>((dir / "lpt1").string());
        ASSERT_TRUE(port->ok());
        // Printer port 0 now writes into the FIFO, and selecting it makes it the current printer
        // unless a case selects another.
        platform::setPrinterPortPath(0, port->path());
        config::selectPrinter(0);
    }
    void TearDown() override {
        report::resetReportSink();
        platform::resetPrinterSeams();
        config::resetConfigurationPath();
        platform::setConsole(nullptr);
        port.reset();
        fs::remove_all(dir);
    }
    void WriteGuide(const std::string& bytes) {
        std::ofstream(dir / "VALMOR.DOC", std::ios::binary) << bytes;
    }
    std::string Printed() {
        // The report stream is closed first, ending the print job, and only then are the collected
        // bytes taken from the port.
        report::closeReportStream();
        return port->take();
    }
};

}  // namespace

TEST_F(GuidePrintTest, ThreeFormFeedsPrintFourPages) {
    WriteGuide("Page one\nline two\fPage two\fPage three\fPage four\n");
    mc.key(tui::KC_ENTER).key('x');  // go ahead; the paper prompt
    help::PrintUserGuide();
    // Each LF becomes CR LF, the guide's form feeds pass through, and one form feed is added after
    // the last page.
    EXPECT_EQ(Printed(), "Page one\r\nline two\fPage two\fPage three\fPage four\r\n\f");
    // Three form feeds start three new pages, so the page counter ends at 4.
    EXPECT_EQ(Row(16, 35, 7), "Page 4 ");
    EXPECT_EQ(Row(10, 19, 41), "The VALMOR user's guide is being printed.");
    EXPECT_EQ(Row(12, 22, 34), "--- PRESS ESC TO STOP PRINTING ---");
    EXPECT_EQ(report::reportLineCount(), 0);
    EXPECT_EQ(mc.keysLeft(), 0u);
}

// An installation under a prefix: the program in <prefix>/bin, the guide in
// <prefix>/share/doc/valmor. A guide beside the program is still the one printed.
TEST_F(GuidePrintTest, InstalledGuideIsFoundInTheSharedDocumentation) {
    const fs::path bin = dir / "usr" / "bin";
    const fs::path doc = dir / "usr" / "share" / "doc" / "valmor";
    fs::create_directories(bin);
    fs::create_directories(doc);
    std::ofstream(doc / "VALMOR.DOC", std::ios::binary) << "installed";
    // This directory ends with a separator, unlike the one in SetUp. The guide is found under
    // usr/share/doc/valmor, beside the bin directory's parent.
    config::setProgramDirectory(bin.string() + "/");
    mc.key(tui::KC_ENTER).key('x');
    help::PrintUserGuide();
    EXPECT_EQ(Printed(), "installed\f");

    std::ofstream(bin / "VALMOR.DOC", std::ios::binary) << "beside";
    // The sink is reset and any lpt1.out is removed, so the second print starts like the first.
    report::resetReportSink();
    fs::remove(dir / "lpt1.out");
    mc.key(tui::KC_ENTER).key('x');
    help::PrintUserGuide();
    EXPECT_EQ(Printed(), "beside\f");
}

TEST_F(GuidePrintTest, BytesReachThePrinterAsSevenBitText) {
    // High bits cleared, NUL dropped, CR LF one line end, a lone CR kept.
    WriteGuide(std::string("\xC1\xE2", 2) + std::string(1, '\0') + "c\r\nd\re");
    mc.key(tui::KC_ENTER).key('x');
    help::PrintUserGuide();
    EXPECT_EQ(Printed(), "Abc\r\nd\re\f");
}

TEST_F(GuidePrintTest, KeysDuringPrinting) {
    struct Case {
        const char* name;
        platform::KeyEvent key;
        std::string printed;
    } cases[] = {
        {"Esc stops at once without a form feed", {tui::KC_ESC, false}, ""},
        {"another key is swallowed", {'x', false}, "one\ftwo\f"},
        {"an extended key is swallowed whole", {tui::KC_F1 + 2, true}, "one\ftwo\f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteGuide("one\ftwo");
        report::resetReportSink();
        PaperPromptKeys keys{c.key};
        // Clears keys left over from the previous case.
        mc.clearScript();
        // Only the confirmation's Enter is scripted; the paper prompt key and the key during
        // printing come from KeyDuringPrinting.
        mc.key(tui::KC_ENTER);
        mc.setBeforeKey(KeyDuringPrinting, &keys);
        help::PrintUserGuide();
        mc.setBeforeKey(nullptr, nullptr);
        EXPECT_TRUE(keys.queued);
        // With Esc the FIFO receives nothing, not even the first page. Any other key leaves both
        // pages and the closing form feed.
        EXPECT_EQ(Printed(), c.printed);
        EXPECT_EQ(mc.keysLeft(), 0u);
    }
}

TEST_F(GuidePrintTest, RefusalsAndTheNoteWhenDeclined) {
    struct Case {
        const char* name;
        int printer;
        enum { NONE, FILE, DIRECTORY } guide;  // what stands at the guide's path
        int choice;  // key for the confirmation list, 0 when it is not reached
        std::string message;
    } cases[] = {
        {"the report file", config::PRINTER_FILE, Case::FILE, 0,
         "A printer port must be selected to output the user's guide."},
        {"no printer", config::PRINTER_NONE, Case::FILE, 0,
         "Use F2 setup screen to select a printer port."},
        {"declined", 0, Case::FILE, 'n', "may want to view or print this file at some point."},
        {"declined with Esc", 0, Case::FILE, tui::KC_ESC, "Press any key to return to VALMOR..."},
        {"no guide file", 0, Case::NONE, tui::KC_ENTER, "The user's guide file was not found."},
        {"a directory of the guide's name", 0, Case::DIRECTORY, tui::KC_ENTER,
         "the file VALMOR.DOC must be located in the same directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all clears either the file or the directory left by the previous case.
        fs::remove_all(dir / "VALMOR.DOC");
        if (c.guide == Case::FILE) WriteGuide("text\f");
        if (c.guide == Case::DIRECTORY) fs::create_directory(dir / "VALMOR.DOC");
        config::selectPrinter(c.printer);
        ScreenWatch watch{c.message};
        mc.clearScript();
        // A choice of 0 means the refusal comes before the confirmation list, so only 'x' is
        // scripted, to dismiss the message.
        if (c.choice) mc.key(c.choice);
        mc.key('x');  // the message box or the note
        mc.setBeforeKey(WatchScreen, &watch);
        help::PrintUserGuide();
        mc.setBeforeKey(nullptr, nullptr);
        EXPECT_TRUE(watch.seen);
        EXPECT_EQ(mc.keysLeft(), 0u);
        EXPECT_FALSE(report::reportStreamOpen());
        // The port is read directly, because the report stream was never opened and so there is
        // nothing to close.
        EXPECT_EQ(port->take(), "") << "nothing is printed";
    }
}

TEST_F(GuidePrintTest, ConfirmationScreenNamesThePort) {
    // Printer index 1 is shown as LPT2. Esc declines at the confirmation, and 'x' dismisses the
    // note that follows.
    config::selectPrinter(1);
    ScreenWatch watch{"Currently the printer port is set to: LPT2"};
    mc.key(tui::KC_ESC).key('x');
    mc.setBeforeKey(WatchScreen, &watch);
    help::PrintUserGuide();
    mc.setBeforeKey(nullptr, nullptr);
    EXPECT_TRUE(watch.seen);
    EXPECT_EQ(Row(0, 29, 20), " Print User's Guide ");
    EXPECT_EQ(Row(2, 2, 10), "The docume");
    EXPECT_EQ(help::guidePath(), (dir / "VALMOR.DOC").string());
}
