// Calculator tests: a scratch directory (VALMOR.PRN is written there), the memory console
// with every key wait's screen recorded, and the program's settings, sink, frequencies
// and loan inputs back at their start values.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calc/loans.h"
#include "config/color_scheme.h"
#include "config/config.h"
#include "finance/frequency.h"
#include "report/sink.h"
#include "setup/file_fixture.h"
#include "tui/menu.h"
#include "tui/screen.h"

namespace calctest {

class CalcTest : public testfiles::FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        tui::ResetSelectionState();
        setup::setConfigDefaults();
        finance::resetFrequencySelection();
        report::resetReportSink();
        report::restoreTrailerTexts();
        calc::resetLoanState();
        setup::selectPrinter(setup::PRINTER_FILE);
        setFormat(0);
    }
    void TearDown() override {
        report::resetReportSink();
        setup::setConfigDefaults();
        finance::resetFrequencySelection();
        calc::resetLoanState();
        FileTest::TearDown();
    }

    static void setFormat(int format) { setup::setupConfig().outputFormat = format; }

    // The loan inputs and mode.
    static void setLoan(calc::LoanMode mode, double years, double months, double rate,
                        double amount, int frequency, double payment = 0) {
        calc::LoanState& s = calc::loanState();
        s.mode = mode;
        s.input.values = {years, months, rate, amount, static_cast<double>(frequency), payment, 0};
    }
    static void setFirstDate(int year, int month, int day) {
        finance::PlanDate& d = calc::loanState().input.firstPaymentDate;
        d.year = static_cast<int16_t>(year);
        d.month = static_cast<int16_t>(month);
        d.day = static_cast<int16_t>(day);
        finance::dateFromDayMonth(d);
    }

    static std::string row(int r, int col = 0, int n = 80) {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(tui::GetCell(r, c) & 0xFF);
        return s;
    }
    static int attr(int r, int c) { return tui::GetCell(r, c) >> 8; }
    static std::string trim(const std::string& s) {
        const size_t a = s.find_first_not_of(' ');
        if (a == std::string::npos) return "";
        return s.substr(a, s.find_last_not_of(' ') - a + 1);
    }
    // A row of a recorded screen (rows joined by '\n').
    static std::string screenRow(const std::string& screen, int r) {
        std::istringstream in(screen);
        std::string line;
        for (int i = 0; i <= r && std::getline(in, line); ++i) {
        }
        return line;
    }
    static std::vector<std::string> words(const std::string& s) {
        std::istringstream in(s);
        std::vector<std::string> out;
        for (std::string w; in >> w;) out.push_back(w);
        return out;
    }
    // The words of a table row as shown from screen column 1.
    static std::vector<std::string> tableRow(const std::string& screen, int r) {
        return words(screenRow(screen, r).substr(1, 77));
    }
    std::string printed() {
        report::flushReport();
        return testfiles::readFile(cwd + "VALMOR.PRN");
    }
    // The lines of VALMOR.PRN, each checked to end in CR LF.
    std::vector<std::string> printedLines() {
        const std::string bytes = printed();
        std::vector<std::string> lines;
        std::string line;
        for (char c : bytes) {
            if (c == '\n') {
                EXPECT_TRUE(!line.empty() && line.back() == '\r') << "LF without CR";
                if (!line.empty() && line.back() == '\r') line.pop_back();
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        EXPECT_TRUE(line.empty()) << "report does not end with a line end";
        return lines;
    }
    static std::string screenNow() {
        std::string s;
        for (int r = 0; r < 25; ++r) s += row(r) + "\n";
        return s;
    }
};

// A loan computed on a calculator screen, ready for its tables.
class LoanScreenTest : public CalcTest {
  protected:
    void SetUp() override {
        CalcTest::SetUp();
        tui::ClearScreen(setup::color(setup::CLR_OUTPUT_BACKGROUND));
    }
    void compute(calc::LoanMode mode, double years, double months, double rate, double amount,
                 int frequency, double payment = 0) {
        setLoan(mode, years, months, rate, amount, frequency, payment);
        ASSERT_EQ(calc::computeLoan(0), 0);
    }
};

}  // namespace calctest
