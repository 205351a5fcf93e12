#include "report/sink.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "config/config.h"
#include "platform/fifo_port.h"
#include "platform/late_key_console.h"
#include "platform/printer.h"
#include "platform/terminal_console.h"
#include "setup/file_fixture.h"
#include "tui/screen.h"

using testfiles::readFile;
using testfiles::writeFile;

namespace {

const std::string kTrailer1 = "Printed by VALMOR version 3.12, the personal finance calculator";
const std::string kTrailer2 = "Results are estimates; check them before you rely on them.";

// The lines of a report: every line must end in CR LF; a bare CR stays inside its line.
std::vector<std::string> reportLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            EXPECT_TRUE(!line.empty() && line.back() == '\r') << "LF without CR at byte " << i;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += bytes[i];
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

class SinkTest : public testfiles::FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        config::setConfigDefaults();
        report::resetReportSink();
        report::restoreTrailerTexts();
        config::selectPrinter(config::PRINTER_FILE);
    }
    void TearDown() override {
        report::resetReportSink();
        config::setConfigDefaults();
        FileTest::TearDown();
    }

    // A print job whose paper prompt is answered with Enter.
    void startJob() {
        mc.key(tui::KC_ENTER);
        ASSERT_EQ(report::startPrintJob(), 0);
    }
    std::vector<std::string> printed() {
        report::flushReport();
        return reportLines(readFile(cwd + "VALMOR.PRN"));
    }
    static void expectBlank(const std::vector<std::string>& lines, size_t from, size_t to) {
        for (size_t i = from; i <= to; ++i) {
            ASSERT_LT(i, lines.size());
            EXPECT_EQ(lines[i], "") << "line " << i + 1;
        }
    }
};

TEST_F(SinkTest, PagesHaveMarginsAndNoFormFeed) {
    startJob();
    for (int i = 1; i <= 130; ++i) report::reportPrintf("L%d\n", i);
    auto lines = printed();
    // Page 1: lines 1-3 margin, text on lines 4 to 63, lines 64-66 margin.
    expectBlank(lines, 0, 2);
    EXPECT_EQ(lines[3], "L1");
    EXPECT_EQ(lines[62], "L60");
    expectBlank(lines, 63, 68);  // bottom margin of page 1, top margin of page 2
    EXPECT_EQ(lines[69], "L61");
    EXPECT_EQ(lines[128], "L120");
    expectBlank(lines, 129, 134);
    EXPECT_EQ(lines[135], "L121");
    ASSERT_EQ(lines.size(), 145u);
    EXPECT_EQ(lines[144], "L130");
    EXPECT_EQ(readFile(cwd + "VALMOR.PRN").find('\f'), std::string::npos);
}

TEST_F(SinkTest, FinishReportCompletesThePageAndTheNextJobStartsWithAMargin) {
    startJob();
    for (int i = 1; i <= 10; ++i) report::reportPrintf("T%d\n", i);
    report::finishReport();
    auto lines = printed();
    ASSERT_EQ(lines.size(), 66u);  // the page ends exactly at line 66
    EXPECT_EQ(lines[3], "T1");
    EXPECT_EQ(lines[12], "T10");
    expectBlank(lines, 13, 60);  // padded to line 61
    EXPECT_EQ(lines[61], kTrailer1);
    EXPECT_EQ(lines[62], kTrailer2);
    expectBlank(lines, 63, 65);

    startJob();
    report::reportText("X\n");
    lines = printed();
    expectBlank(lines, 66, 68);
    EXPECT_EQ(lines[69], "X");
}

TEST_F(SinkTest, SmallJobMatchesItsGoldenFile) {
    // Setup string ESC E, a header, ten rows, a footer and the trailer: one complete page.
    config::SetupConfig& cfg = config::setupConfig();
    cfg.setupLength = 2;
    cfg.setupCodes[0] = 27;
    cfg.setupCodes[1] = 'E';
    writeFile(cwd + "HEAD.TXT", "Quarterly report\n");
    writeFile(cwd + "FOOT.TXT", "-- end --\n");
    std::strcpy(cfg.headerName.data(), "HEAD.TXT");
    std::strcpy(cfg.footerName.data(), "FOOT.TXT");
    startJob();
    for (int i = 1; i <= 10; ++i) report::reportPrintf("Row %d\n", i);
    report::finishReport();
    report::flushReport();
    std::string golden = readFile(std::string(VALMOR_TEST_DATA) + "/report/small_job.prn");
    ASSERT_EQ(golden.size(), 331u);
    EXPECT_EQ(readFile(cwd + "VALMOR.PRN"), golden);
}

TEST_F(SinkTest, TwoJobsInOneRunLeaveBothReportsInTheFile) {
    writeFile(cwd + "VALMOR.PRN", "from an earlier run\r\n");
    startJob();
    report::reportText("first report\n");
    report::finishReport();
    report::flushReport();
    startJob();
    report::reportText("second report\n");
    report::finishReport();
    auto lines = printed();
    ASSERT_EQ(lines.size(), 132u);
    EXPECT_EQ(lines[3], "first report");
    EXPECT_EQ(lines[66 + 3], "second report");
    EXPECT_EQ(lines[66 + 62], kTrailer2);
    EXPECT_EQ(readFile(cwd + "VALMOR.PRN").find("earlier"), std::string::npos);
}

TEST_F(SinkTest, SetupStringCodesAndTheColumn) {
    struct Case {
        std::vector<uint16_t> codes;
        uint16_t length;
        std::string sent;
        int columnAdvance;
    };
    const Case cases[] = {
        {{27, 69},
         2,
         "\x1b"
         "E",
         1},  // ESC does not move the column, "E" does
        {{27}, 1, "\x1b", 0},
        {{27, 69, 0x13F},
         3,
         "\x1b"
         "E?",
         2},  // codes go out as bytes
        {{'A', 'B', 'C'}, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        report::resetReportSink();
        std::remove((cwd + "VALMOR.PRN").c_str());
        config::SetupConfig& cfg = config::setupConfig();
        cfg.setupCodes = {};
        for (size_t i = 0; i < c.codes.size(); ++i) cfg.setupCodes[i] = c.codes[i];
        cfg.setupLength = c.length;
        report::reportText("");  // nothing open yet: nothing happens
        int before = report::reportColumn();
        startJob();
        EXPECT_EQ(report::reportColumn() - before, c.columnAdvance);
        report::flushReport();
        std::string bytes = readFile(cwd + "VALMOR.PRN");
        EXPECT_EQ(bytes, (c.sent.empty() ? std::string() : "\r\n\r\n\r\n" + c.sent));
    }
}

TEST_F(SinkTest, SetupStringLongerThanTheCodesHeldSendsSixteen) {
    config::SetupConfig& cfg = config::setupConfig();
    for (int i = 0; i < 16; ++i) cfg.setupCodes[i] = static_cast<uint16_t>('A' + i);
    cfg.setupLength = 40;
    startJob();
    auto lines = printed();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "ABCDEFGHIJKLMNOP");
}

TEST_F(SinkTest, HeaderAndFooterFilesAreCopied) {
    // A DOS-made header (CR LF) with a byte whose top bit is set.
    writeFile(cwd + "HEAD.TXT", "Header one\r\nHeader two\n\xC1\xC2\n");
    std::string footer;
    for (int i = 1; i <= 10; ++i) {
        footer += 'F';
        footer += std::to_string(i);
        footer += '\n';
    }
    writeFile(cwd + "FOOT.TXT", footer);
    config::SetupConfig& cfg = config::setupConfig();
    std::strcpy(cfg.headerName.data(), "HEAD.TXT");
    std::strcpy(cfg.footerName.data(), "FOOT.TXT");

    startJob();
    for (int i = 4; i <= 55; ++i) report::reportPrintf("T%d\n", i);  // up to line 58
    report::finishReport();
    auto lines = printed();
    EXPECT_EQ(lines[3], "Header one");
    EXPECT_EQ(lines[4], "Header two");
    EXPECT_EQ(lines[5], "AB");
    EXPECT_EQ(lines[57], "T55");
    EXPECT_EQ(lines[58], "");  // the line end that finishReport starts with
    // The footer runs over the page break: F1-F4 on lines 60-63, the margins, F5 on
    // line 4 of page 2.
    EXPECT_EQ(lines[59], "F1");
    EXPECT_EQ(lines[62], "F4");
    expectBlank(lines, 63, 68);
    EXPECT_EQ(lines[69], "F5");
    EXPECT_EQ(lines[74], "F10");
    // The trailer lines follow on the new page, which is completed.
    ASSERT_EQ(lines.size(), 132u);
    expectBlank(lines, 75, 126);
    EXPECT_EQ(lines[127], kTrailer1);
    EXPECT_EQ(lines[128], kTrailer2);
}

TEST_F(SinkTest, MissingHeaderOrFooterIsSkipped) {
    config::SetupConfig& cfg = config::setupConfig();
    std::strcpy(cfg.headerName.data(), "NONE.TXT");
    std::filesystem::create_directories(cwd + "DIR.TXT");
    std::strcpy(cfg.footerName.data(), "DIR.TXT");
    startJob();
    report::reportText("body\n");
    report::finishReport();
    auto lines = printed();
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[3], "body");
    EXPECT_EQ(lines[61], kTrailer1);
}

// Settings could name any file as a header or footer; only the user's own regular files,
// reached without a link, go into a report.
TEST_F(SinkTest, HeaderAndFooterOnlyFromTheUsersOwnFiles) {
    writeFile(cwd + "OWN.TXT", "own text\n");
    std::filesystem::create_directories(root + "secret");
    writeFile(root + "secret/KEY.TXT", "private key\n");
    std::filesystem::create_symlink(root + "secret/KEY.TXT", cwd + "LINK.TXT");
    std::filesystem::create_directory_symlink(root + "secret", cwd + "SD");
    writeFile(cwd + "THEIRS.TXT", "their text\n");
    const bool asRoot = geteuid() == 0;
    if (asRoot) {
        ASSERT_EQ(chown((cwd + "THEIRS.TXT").c_str(), 65534, 65534), 0);
    }
    struct Case {
        const char* name;
        const char* file;
        const char* printed;  // null: skipped
    };
    const Case cases[] = {
        {"the user's own file", "OWN.TXT", "own text"},
        {"a link to the user's file", "LINK.TXT", nullptr},
        {"through a linked directory", "SD/KEY.TXT", nullptr},
        {"another user's file", "THEIRS.TXT", asRoot ? nullptr : "their text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        report::resetReportSink();
        config::selectPrinter(config::PRINTER_FILE);
        config::SetupConfig& cfg = config::setupConfig();
        std::strcpy(cfg.headerName.data(), c.file);
        std::strcpy(cfg.footerName.data(), c.file);
        startJob();
        report::reportText("body\n");
        report::finishReport();
        const auto lines = printed();
        const size_t copies = static_cast<size_t>(std::count(
            lines.begin(), lines.end(), std::string(c.printed ? c.printed : "private key")));
        EXPECT_EQ(copies, c.printed ? 2u : 0u);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "body"), 1);
    }
}

// VALMOR.PRN holds whatever the reports held: a new one is the user's alone.
TEST_F(SinkTest, NewReportFileIsPrivateToTheUser) {
    for (mode_t mask : {022, 002, 0}) {
        SCOPED_TRACE(mask);
        std::remove((cwd + "VALMOR.PRN").c_str());
        report::resetReportSink();
        config::selectPrinter(config::PRINTER_FILE);
        const mode_t old = umask(mask);
        startJob();
        umask(old);
        report::reportText("body\n");
        report::finishReport();
        printed();
        struct stat st {};
        ASSERT_EQ(stat((cwd + "VALMOR.PRN").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}

TEST_F(SinkTest, ReportTextRules) {
    struct Case {
        const char* text;
        const char* printed;
    };
    const Case cases[] = {
        {"100%%", "100%"},  {"50% off", "50off"},       {"end%", "end"},    {"%%%d", "%"},
        {"a%%%%b", "a%%b"}, {"tab\there", "tab\there"}, {"~\x7f", "~\x7f"},
    };
    startJob();
    for (const Case& c : cases) {
        report::reportText(c.text);
        report::reportNewline();
    }
    // Every kind of line end counts once: CR LF, LF CR, LF LF (two), CR.
    report::reportText("a\r\nb\n\rc\n\nd\re\n");
    auto lines = printed();
    size_t i = 3;
    for (const Case& c : cases) EXPECT_EQ(lines[i++], c.printed) << c.text;
    std::vector<std::string> ends(lines.begin() + static_cast<long>(i), lines.end());
    EXPECT_EQ(ends, (std::vector<std::string>{"a", "b", "c", "", "d", "e"}));
}

TEST_F(SinkTest, PrintfFormatsAndBlanksCount) {
    startJob();
    // The formatted result goes through the "%" rules again: a percent sign needs "%%%%".
    report::reportPrintf("%5.2f|%s|%d%%%%|%d%%", 3.14159, "x", 7, 8);
    report::reportNewline();
    report::reportText("[");
    report::reportBlanks(5);
    report::reportText("]");
    report::reportBlanks(-1);
    report::reportText("[");
    report::reportBlanks(0);
    report::reportText("]\n");
    auto lines = printed();
    EXPECT_EQ(lines[3], " 3.14|x|7%|8");
    EXPECT_EQ(lines[4], "[      ][ ]");
}

TEST_F(SinkTest, ColumnsMoveForwardAndAPortGoesBackWithCR) {
    testports::FifoPort port(root + "lpt2");
    ASSERT_TRUE(port.ok());
    platform::setPrinterPortPath(1, port.path());
    struct Case {
        int printer;
        std::string line;
    };
    const Case cases[] = {
        {config::PRINTER_FILE, "ab        X     Y"},
        {1, "ab        X\r     Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer);
        report::resetReportSink();
        config::selectPrinter(c.printer);
        startJob();
        report::reportText("\nab");
        EXPECT_EQ(report::reportColumn(), 3);
        report::reportMoveToColumn(10);  // next character in column 10
        report::reportText("X");
        EXPECT_EQ(report::reportColumn(), 12);
        report::reportMoveToColumn(4);  // to the left: c is not reduced
        report::reportText("Y");
        report::reportNewline();
        report::flushReport();
        auto lines = reportLines(c.printer == 1 ? port.take() : readFile(cwd + "VALMOR.PRN"));
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[4], c.line);
    }
}

// The screen shows a text as the report prints it, and the report is left alone.
TEST_F(SinkTest, ScreenTextShowsWhatTheReportWouldPrint) {
    startJob();
    report::reportNewline();
    tui::SetCursor(5, 10);
    report::screenText("50%% off", 0x1E);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(tui::GetCell(5, 10 + i) & 0xFF, static_cast<uint8_t>("50% off"[i]));
        EXPECT_EQ(tui::GetCell(5, 10 + i) >> 8, 0x1E);
    }
    EXPECT_EQ(tui::CursorRow(), 5);
    EXPECT_EQ(tui::CursorCol(), 18);  // moved by the length of the text given
    tui::SetCursor(7, 20);
    report::screenLiteral("7% a year", 0x1E);
    EXPECT_EQ(tui::GetCell(7, 21) & 0xFF, '%');
    EXPECT_EQ(tui::GetCell(7, 22) & 0xFF, ' ');
    report::flushReport();
    // The margin and the line end only.
    EXPECT_EQ(readFile(cwd + "VALMOR.PRN").find_first_not_of("\r\n"), std::string::npos);
}

TEST_F(SinkTest, NoPrinterSelectedRefusesTheJob) {
    config::selectPrinter(config::PRINTER_NONE);
    mc.key(tui::KC_ENTER);
    EXPECT_EQ(report::startPrintJob(), -1);
    EXPECT_TRUE(shown.showed("No printer selected"));
    EXPECT_TRUE(shown.showed("(See F2 Setup Menu)"));
    EXPECT_FALSE(shown.showed("Position the paper"));
    EXPECT_FALSE(report::reportStreamOpen());
    EXPECT_EQ(mc.keysLeft(), 0u);
}

TEST_F(SinkTest, EscAtThePaperPromptCancelsBeforeAnythingOpens) {
    mc.key(tui::KC_ESC);
    EXPECT_EQ(report::startPrintJob(), -1);
    EXPECT_TRUE(shown.showed(" Position the paper in the printer ... "));
    EXPECT_FALSE(report::reportStreamOpen());
    EXPECT_FALSE(std::filesystem::exists(cwd + "VALMOR.PRN"));
}

TEST_F(SinkTest, StatusCheckRefusesAPortThatIsNotReady) {
    testports::FifoPort port(root + "lpt1");
    ASSERT_TRUE(port.ok());
    platform::setPrinterPortPath(0, port.path());
    config::selectPrinter(0);
    struct Case {
        int check;
        int status;
        bool starts;
    };
    const Case cases[] = {
        {0, platform::PRN_SELECTED | platform::PRN_OUT_OF_PAPER, false},
        {0, platform::PRN_TIMEOUT, false},
        {0, platform::PRN_IO_ERROR | platform::PRN_SELECTED, false},
        {0, platform::PRN_SELECTED | platform::PRN_NOT_BUSY, true},
        {1, platform::PRN_SELECTED | platform::PRN_OUT_OF_PAPER, true},  // not asked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        report::resetReportSink();
        port.take();
        shown.screens.clear();
        config::setupConfig().printerCheck = static_cast<uint16_t>(c.check);
        platform::setPrinterPortStatus(0, c.status);
        mc.key(tui::KC_ENTER).key(tui::KC_ENTER);
        EXPECT_EQ(report::startPrintJob(), c.starts ? 0 : -1);
        EXPECT_EQ(shown.showed("Printer Error!   "), !c.starts);
        report::reportText("text\n");
        report::flushReport();
        EXPECT_EQ(port.take().empty(), !c.starts);
        mc.clearScript();
    }
}

TEST_F(SinkTest, PortThatCannotBeOpenedIsAPrinterError) {
    const std::string victim = dir("victim") + "precious.txt";
    writeFile(victim, "keep me");
    std::filesystem::create_symlink(victim, root + "link");
    const std::string fifo = root + "lp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Missing; a regular file; a link; a FIFO that nobody reads (fails at once, no hang).
    for (const std::string& path : {root + "no/such/dir/lpt3", victim, root + "link", fifo}) {
        SCOPED_TRACE(path);
        report::resetReportSink();
        shown.screens.clear();
        platform::setPrinterPortPath(2, path);
        config::selectPrinter(2);
        mc.key(tui::KC_ENTER).key(tui::KC_ENTER);
        EXPECT_EQ(report::startPrintJob(), -1);
        EXPECT_TRUE(shown.showed("Printer Error!   "));
        EXPECT_FALSE(report::reportStreamOpen());
        EXPECT_EQ(mc.keysLeft(), 0u);
    }
    EXPECT_EQ(readFile(victim), "keep me");
}

// A printer that fails in the middle of a report: the report ends at once with "Printer
// Error!" (Esc while a write waits is answered within 100 ms), the port is closed, and once
// the printer is back the next job opens it afresh and prints all of its bytes.
struct ErrorBoxClock {
    testfiles::ScreenLog* log;
    std::chrono::steady_clock::time_point shownAt{};
    static void record(platform::MemoryConsole& mc, void* ctx) {
        auto* self = static_cast<ErrorBoxClock*>(ctx);
        testfiles::ScreenLog::record(mc, self->log);
        if (self->shownAt == std::chrono::steady_clock::time_point{} &&
            self->log->showed("Printer Error!   "))
            self->shownAt = std::chrono::steady_clock::now();
    }
};

TEST_F(SinkTest, APrinterThatFailsEndsTheReportAndTheNextJobPrintsAfresh) {
    using namespace std::chrono_literals;
    struct Case {
        const char* what;
        int stallMs;
        bool escape;                            // Esc typed 200 ms into the job
        void (*fail)(testports::FifoPort&);     // what the printer does after the job starts
        void (*recover)(testports::FifoPort&);  // and how it comes back
    };
    auto nothing = [](testports::FifoPort&) {};
    auto drain = [](testports::FifoPort& p) { p.take(); };
    const Case cases[] = {
        {"Esc while the printer stalls", 10000, true, nothing, drain},
        {"the printer stalls past the time-out", 100, false, nothing, drain},
        {"the printer goes away", 10000, false, [](testports::FifoPort& p) { p.closeReader(); },
         [](testports::FifoPort& p) { p.openReader(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testports::FifoPort port(root + "lp", 4096);  // a small printer buffer, never read
        ASSERT_TRUE(port.ok());
        platform::setPrinterPortPath(0, port.path());
        platform::setReportStallTimeout(c.stallMs);
        config::selectPrinter(0);
        report::resetReportSink();
        shown.screens.clear();
        ErrorBoxClock box{&shown};
        mc.setBeforeKey(ErrorBoxClock::record, &box);
        const auto start = std::chrono::steady_clock::now();
        testports::LateKeyConsole keyboard(mc, {tui::KC_ESC, false},
                                           c.escape ? start + 200ms : start + 1h);
        platform::setConsole(&keyboard);
        mc.key(tui::KC_ENTER).key(tui::KC_ENTER);  // the paper prompt, the error box
        ASSERT_EQ(report::startPrintJob(), 0);
        c.fail(port);
        for (int i = 0; i < 2000; ++i) report::reportText("a line that fills the pipe up\n");
        report::finishReport();
        report::flushReport();
        EXPECT_TRUE(shown.showed("Printer Error!   "));
        EXPECT_FALSE(report::reportStreamOpen());
        EXPECT_EQ(mc.keysLeft(), 0u);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
        if (c.escape) {
            ASSERT_NE(keyboard.readAt, std::chrono::steady_clock::time_point{});
            EXPECT_LT(box.shownAt - keyboard.readAt, 100ms);
        }

        c.recover(port);
        mc.key(tui::KC_ENTER);
        ASSERT_EQ(report::startPrintJob(), 0);
        report::reportText("the next job\n");
        report::flushReport();
        const std::string next = port.take();
        EXPECT_TRUE(next.ends_with("the next job\r\n")) << next;
        EXPECT_EQ(next.find("fills"), std::string::npos);
        platform::setConsole(&mc);
        mc.setBeforeKey(testfiles::ScreenLog::record, &shown);
    }
}

// Ctrl-C while a report waits on a stalled port ends the program at once: what could not
// go out is dropped at the exit instead of being waited for.
TEST_F(SinkTest, CtrlCOnAStalledPortEndsTheProgramAtOnce) {
    testports::FifoPort port(root + "lp", 4096);  // never read
    ASSERT_TRUE(port.ok());
    platform::setPrinterPortPath(0, port.path());
    config::selectPrinter(0);
    int keys[2];
    ASSERT_EQ(pipe(keys), 0);
    FILE* in = fdopen(keys[0], "r");
    FILE* screen = std::tmpfile();
    ASSERT_TRUE(in && screen);
    auto terminal = platform::TerminalConsole::create(in, screen, "xterm-256color", 25, 80);
    ASSERT_TRUE(terminal);
    startJob();
    ASSERT_EQ(write(keys[1], "\x03", 1), 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EXIT(
        {
            platform::setConsole(terminal.get());
            for (int i = 0; i < 2000; ++i) report::reportText("a line that fills the pipe up\n");
            std::_Exit(4);  // the report went on instead
        },
        testing::ExitedWithCode(3), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    terminal.reset();
    std::fclose(in);
    std::fclose(screen);
    close(keys[1]);
}

TEST_F(SinkTest, ANewPrinterChoiceClosesTheStream) {
    startJob();
    report::reportText("first\n");
    EXPECT_TRUE(report::reportStreamOpen());
    config::selectPrinter(config::PRINTER_FILE);  // chosen again, or a configuration load
    EXPECT_FALSE(report::reportStreamOpen());
    report::reportText("not written\n");
    auto lines = printed();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "first");
    // The next job opens the device afresh.
    startJob();
    report::reportText("second\n");
    lines = printed();
    EXPECT_EQ(lines.back(), "second");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "first"), 0);
}

TEST_F(SinkTest, LayoutsWithoutRoomPrintContinuouslyAndTerminate) {
    struct Case {
        uint16_t lines;
        uint16_t margin;
    };
    const Case cases[] = {{8, 3}, {6, 2}, {0, 0}, {2, 0}, {3, 5}, {66, 32}, {65535, 65535}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + "/" + std::to_string(c.margin));
        report::resetReportSink();
        std::remove((cwd + "VALMOR.PRN").c_str());
        config::setupConfig().linesPerPage = c.lines;
        config::setupConfig().margin = c.margin;
        startJob();
        for (int i = 1; i <= 20; ++i) report::reportPrintf("R%d\n", i);
        report::finishReport();
        auto lines = printed();
        ASSERT_EQ(lines.size(), 23u);
        EXPECT_EQ(lines[0], "R1");
        EXPECT_EQ(lines[19], "R20");
        EXPECT_EQ(lines[20], "");
        EXPECT_EQ(lines[21], kTrailer1);
        EXPECT_EQ(lines[22], kTrailer2);
    }
}

TEST_F(SinkTest, SmallestPagedLayout) {
    // L = 2m + 3: one text line between the margins, three for the trailer page.
    config::setupConfig().linesPerPage = 5;
    config::setupConfig().margin = 1;
    startJob();
    report::reportText("a\nb\n");
    report::finishReport();
    auto lines = printed();
    std::vector<std::string> expected = {"", "a", "b",       "",        "",  // page 1
                                         "", "",  kTrailer1, kTrailer2, ""};
    // Page 1 holds a, b (lines 2-3) and the line end of finishReport (line 4), page 2
    // holds the trailer lines after one padding line.
    EXPECT_EQ(lines, expected);
}

TEST_F(SinkTest, NothingIsWrittenWithoutAnOpenStream) {
    report::reportText("nowhere\n");
    report::reportBlanks(3);
    report::finishReport();  // terminates although the padding cannot advance
    report::flushReport();
    EXPECT_FALSE(report::reportStreamOpen());
    EXPECT_FALSE(std::filesystem::exists(cwd + "VALMOR.PRN"));
}

TEST_F(SinkTest, TrailerTextsAreRestoredOnce) {
    report::restoreTrailerTexts();
    report::restoreTrailerTexts();
    EXPECT_STREQ(report::trailerFormat(),
                 "Printed by VALMOR version%s, the personal finance calculator");
    EXPECT_EQ(report::trailerLine(), kTrailer2);
}

}  // namespace

// reportText sends runs of plain characters in one piece; its bytes, column and page
// keeping must be exactly those of sending each character through the rules one by one.
TEST_F(SinkTest, TextRunsGiveTheSameReportAsSingleCharacters) {
    const char alphabet[] = "abcXYZ 019.,$-%\n\r\x7D\x7E\x7F\x80\xC4\x1B\x01\t";
    uint64_t seed = 7;
    std::vector<std::string> texts;
    for (int t = 0; t < 400; ++t) {
        std::string text;
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const int length = static_cast<int>((seed >> 33) % 90);
        for (int i = 0; i < length; ++i) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            // Mostly plain characters, so that long runs (and words of eight) occur.
            const bool plain = (seed >> 60) < 13;
            const size_t pick =
                static_cast<size_t>((seed >> 20) % (plain ? 15 : sizeof alphabet - 1));
            text += alphabet[pick];
        }
        texts.push_back(text);
    }
    // The rules applied one character at a time.
    auto oneByOne = [](const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\n' || c == '\r') {
                if (i + 1 < text.size() && text[i + 1] == (c == '\n' ? '\r' : '\n')) ++i;
                report::reportNewline();
            } else if (c == '%') {
                if (i + 1 < text.size() && text[i + 1] == '%') {
                    report::reportChar('%');
                    ++i;
                } else if (i + 1 < text.size()) {
                    ++i;
                }
            } else {
                report::reportChar(static_cast<unsigned char>(c));
            }
        }
    };
    config::setupConfig().linesPerPage = 20;
    config::setupConfig().margin = 2;
    startJob();
    for (const std::string& t : texts) report::reportText(t.c_str());
    const int columnByRuns = report::reportColumn();
    report::flushReport();
    const std::string byRuns = readFile(cwd + "VALMOR.PRN");

    report::resetReportSink();
    ASSERT_EQ(unlink((cwd + "VALMOR.PRN").c_str()), 0);
    config::selectPrinter(config::PRINTER_FILE);
    startJob();
    for (const std::string& t : texts) oneByOne(t);
    EXPECT_EQ(report::reportColumn(), columnByRuns);
    report::flushReport();
    const std::string bySingles = readFile(cwd + "VALMOR.PRN");
    ASSERT_GT(byRuns.size(), 10000u);
    EXPECT_EQ(byRuns, bySingles);
}

// A laid-out table line goes out in one piece when it can; the report must be the one that
// the column move, the text and the line ends give, across page ends (a subtotal's two line
// ends among them), lines that start left of the column, long lines, the output buffer's
// end, and a layout without pages.
TEST_F(SinkTest, TableLinesGiveTheSameReportAsAColumnMoveTextAndLineEnds) {
    struct Line {
        int column;
        std::string text;
        int newlines;
    };
    uint64_t seed = 5;
    auto next = [&seed](uint64_t range) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((seed >> 33) % range);
    };
    std::vector<Line> lines;
    for (int t = 0; t < 4000; ++t) {
        Line line{next(30), "", next(10) == 0 ? 0 : 1 + next(3)};
        const int length = next(50) == 0 ? 200 + next(200) : next(90);
        for (int i = 0; i < length; ++i) line.text += "0123456789$,. Yr"[next(16)];
        lines.push_back(line);
    }
    const int layouts[][2] = {{20, 2}, {66, 3}, {6, 2}};  // lines per page, margin
    for (const auto& layout : layouts) {
        auto print = [&](bool asTableLines) {
            report::resetReportSink();
            unlink((cwd + "VALMOR.PRN").c_str());
            config::selectPrinter(config::PRINTER_FILE);
            config::setupConfig().linesPerPage = layout[0];
            config::setupConfig().margin = layout[1];
            startJob();
            for (const Line& l : lines) {
                if (asTableLines) {
                    report::reportTableLine(l.column, l.text.c_str(), l.newlines);
                } else {
                    report::reportMoveToColumn(l.column);
                    report::reportText(l.text.c_str());
                    for (int i = 0; i < l.newlines; ++i) report::reportNewline();
                }
            }
            const std::string state = std::to_string(report::reportColumn()) + " " +
                                      std::to_string(report::reportLineCount());
            report::flushReport();
            return state + "\n" + readFile(cwd + "VALMOR.PRN");
        };
        const std::string oneByOne = print(false);
        ASSERT_GT(oneByOne.size(), 100000u);
        EXPECT_EQ(print(true), oneByOne) << layout[0] << " lines a page";
    }
}

namespace {

// A VALMOR.PRN that is a link (to a file, or dangling), a directory or a FIFO is never
// written: the job does not start and the user sees "Printer Error!".
TEST_F(SinkTest, ReportFileThatIsNoRegularFileIsAPrinterError) {
    const std::string victim = dir("victim") + "precious.txt";
    const std::string prn = cwd + "VALMOR.PRN";
    struct Case {
        const char* what;
        void (*make)(const std::string& prn, const std::string& victim);
    };
    const Case cases[] = {
        {"link to a file",
         [](const std::string& p, const std::string& v) { std::filesystem::create_symlink(v, p); }},
        {"dangling link",
         [](const std::string& p, const std::string& v) {
             std::filesystem::create_symlink(v + ".none", p);
         }},
        {"directory",
         [](const std::string& p, const std::string&) { std::filesystem::create_directory(p); }},
        {"FIFO", [](const std::string& p, const std::string&) { mkfifo(p.c_str(), 0600); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(victim, "keep me");
        std::filesystem::remove_all(prn);
        c.make(prn, victim);
        report::resetReportSink();
        shown.screens.clear();
        mc.key(tui::KC_ENTER).key(tui::KC_ENTER);
        EXPECT_EQ(report::startPrintJob(), -1);
        EXPECT_TRUE(shown.showed("Printer Error!   "));
        EXPECT_EQ(readFile(victim), "keep me");
        EXPECT_FALSE(std::filesystem::exists(victim + ".none"));
        mc.clearScript();
    }
}

// The file-size limit reached while printing: the program is not killed (SIGXFSZ), the
// report ends with "Printer Error!", what was written stays, and the next job starts
// afresh. Run in a child so the limit stays there.
class SinkLimitTest : public SinkTest {
  protected:
    // The child's work; its exit code names the first thing that went wrong.
    [[noreturn]] void printPastTheLimit() {
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 4000;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(10);
        startJob();
        mc.key(tui::KC_ENTER);  // the message box
        for (int i = 0; i < 1000; ++i) report::reportText("a line of a long report\n");
        report::finishReport();
        report::flushReport();
        if (!shown.showed("Printer Error!   ")) std::_Exit(11);
        if (readFile(cwd + "VALMOR.PRN").size() != 4000) std::_Exit(12);
        if (report::reportStreamOpen()) std::_Exit(13);
        startJob();
        report::reportText("next\n");
        report::flushReport();
        if (readFile(cwd + "VALMOR.PRN").find("next") == std::string::npos) std::_Exit(14);
        std::_Exit(0);
    }
};

TEST_F(SinkLimitTest, FileSizeLimitEndsTheReportWithAPrinterError) {
    EXPECT_EXIT(printPastTheLimit(), testing::ExitedWithCode(0), "");
}

}  // namespace
