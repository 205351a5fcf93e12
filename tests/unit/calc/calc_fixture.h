// Calculator tests: a scratch directory (VALMOR.PRN is written there), the memory console
// with every key wait's screen recorded, and the program's settings, sink, frequencies
// and loan inputs back at their start values.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calc/calculators.h"
#include "config/color_scheme.h"
#include "config/config.h"
#include "finance/frequency.h"
#include "report/sink.h"
#include "setup/file_fixture.h"
#include "tui/menu.h"
#include "tui/screen.h"

namespace calctest {

// The two modes of the loan and single-sum calculators: which of their two descriptions runs.
enum LoanMode : int { LOAN_COMPUTE_PAYMENT = 0, LOAN_COMPUTE_AMOUNT = 1 };
// Chooses kPresentValue or kFutureValue in singleSum(), both on the one singleSum state.
enum SingleSumMode : int { SINGLE_SUM_PRESENT_VALUE = 0, SINGLE_SUM_FUTURE_VALUE = 1 };

// A calculator with its state in the program's record: what the main menu runs.
struct Bound {
    // Both members are references: the description and the state must outlive the Bound. Because
    // the states are the program's own record, whatever a call changes stays for the program and
    // for later Bounds.
    const calc::Calculator& calc;
    calc::CalculatorState& state;
    // Returns computeCalculator's result; LoanScreenTest treats 0 as a successful computation.
    int compute() const { return calc::computeCalculator(calc, state); }
    calc::TableEnd table(const calc::TableRun& run) const {
        return calc::runCalculatorTable(calc, state, run);
    }
    int output(bool yearly, bool printing) const {
        // Passes the two output flags to runTableOutput as a designated-initializer options value.
        return calc::runTableOutput(calc, state, {.yearly = yearly, .printing = printing});
    }
    void run() const { calc::runCalculator(calc, state); }
    void summary() const { calc::printCalculatorSummary(calc, state); }
    tui::Form form() const { return calc::calculatorForm(calc, state); }
    void reset() const { calc::resetCalculator(calc, state); }
};

class CalcTest : public testfiles::FileTest {
  protected:
    // FileTest runs first to make the scratch directory. Then shared state is reset, and after the
    // defaults the printer is pointed at a file, so reports land in VALMOR.PRN under cwd, and
    // output format 0 is chosen.
    void SetUp() override {
        FileTest::SetUp();
        tui::ResetSelectionState();
        config::setConfigDefaults();
        calc::resetFrequencyChoice();
        report::resetReportSink();
        report::restoreTrailerTexts();
        resetCalculators();
        config::selectPrinter(config::PRINTER_FILE);
        setFormat(0);
    }
    // Shared state is put back to its start values so the next test starts clean, and FileTest's
    // teardown removes the directory last.
    void TearDown() override {
        report::resetReportSink();
        config::setConfigDefaults();
        calc::resetFrequencyChoice();
        resetCalculators();
        FileTest::TearDown();
    }

    static void setFormat(int format) { config::setupConfig().outputFormat = format; }

  public:
    // The program's calculators on their states.
    static calc::CalculatorStates& states() { return calc::calculatorStates(); }
    // One mode for every test, read by loan() on each call: a Bound made before the mode changes
    // keeps the description it was made with.
    static inline LoanMode loanMode = LOAN_COMPUTE_PAYMENT;
    static Bound loan() {
        return {loanMode == LOAN_COMPUTE_PAYMENT ? calc::kLoanPayment : calc::kLoanAmount,
                states().loan};
    }
    static calc::CalculatorState& loanState() { return states().loan; }
    static void runLoanPayment() {
        // The mode is set before loan() is called, because loan() picks the description from it.
        loanMode = LOAN_COMPUTE_PAYMENT;
        loan().run();
    }
    static void runLoanAmount() {
        loanMode = LOAN_COMPUTE_AMOUNT;
        loan().run();
    }
    static Bound savings() { return {calc::kSavingsPlanner, states().savings}; }
    static Bound gradedSavings() { return {calc::kGradedSavings, states().gradedSavings}; }
    static Bound regularDeposits() { return {calc::kRegularDeposits, states().regularDeposits}; }
    static inline SingleSumMode singleSumMode = SINGLE_SUM_PRESENT_VALUE;
    static Bound singleSum() {
        return {
            singleSumMode == SINGLE_SUM_PRESENT_VALUE ? calc::kPresentValue : calc::kFutureValue,
            states().singleSum};
    }
    static Bound withdrawals() { return {calc::kPresentValueOfWithdrawals, states().withdrawals}; }
    static Bound gradedWithdrawals() {
        return {calc::kGradedWithdrawals, states().gradedWithdrawals};
    }
    static Bound withdrawalPlanner() {
        return {calc::kWithdrawalPlanner, states().withdrawalPlanner};
    }
    // Every calculator back to its program-start state, the modes to their first.
    static void resetCalculators() {
        // The modes are reset first, so loan() and singleSum() in the list below reset through
        // their first descriptions.
        loanMode = LOAN_COMPUTE_PAYMENT;
        singleSumMode = SINGLE_SUM_PRESENT_VALUE;
        for (const Bound& b : {loan(), savings(), gradedSavings(), regularDeposits(), singleSum(),
                               withdrawals(), gradedWithdrawals(), withdrawalPlanner()})
            b.reset();
    }

    // The loan inputs and mode.
    static void setLoan(LoanMode mode, double years, double months, double rate, double amount,
                        int frequency, double payment = 0) {
        loanMode = mode;
        // Slot order: years, months, rate, amount, frequency, payment, then a final slot set to 0.
        loanState().values = {years,   months, rate, amount, static_cast<double>(frequency),
                              payment, 0};
    }
    static void setFirstDate(int year, int month, int day) {
        finance::PlanDate& d = loanState().date;
        d.year = static_cast<int16_t>(year);
        d.month = static_cast<int16_t>(month);
        d.day = static_cast<int16_t>(day);
        // Fills in the date's derived parts from day, month and year, as planDate does.
        finance::dateFromDayMonth(d);
    }

  protected:
    static std::string row(int r, int col = 0, int n = 80) {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(tui::GetCell(r, c) & 0xFF);
        return s;
    }
    // The attribute is the cell's high byte.
    static int attr(int r, int c) { return tui::GetCell(r, c) >> 8; }
    static std::string trim(const std::string& s) {
        const size_t a = s.find_first_not_of(' ');
        // An empty string or one of only spaces gives "".
        if (a == std::string::npos) return "";
        return s.substr(a, s.find_last_not_of(' ') - a + 1);
    }
    // A row of a recorded screen (rows joined by '\n').
    static std::string screenRow(const std::string& screen, int r) {
        std::istringstream in(screen);
        std::string line;
        // Reads lines until it reaches row r, counted from 0.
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
        // Columns 1 through 77 of the 80-character row, split into words.
        return words(screenRow(screen, r).substr(1, 77));
    }
    std::string printed() {
        // The report is flushed first so that everything buffered is in VALMOR.PRN before the file
        // is read.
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
                // Each LF must follow a CR; the CR is dropped, and the line is still kept when the
                // check fails.
                EXPECT_TRUE(!line.empty() && line.back() == '\r') << "LF without CR";
                if (!line.empty() && line.back() == '\r') line.pop_back();
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        // Bytes after the last LF are flagged and left out of the result.
        EXPECT_TRUE(line.empty()) << "report does not end with a line end";
        return lines;
    }
    static std::string screenNow() {
        std::string s;
        // 25 rows of 80 characters, each ended by '\n', the form that screenRow and tableRow read.
        for (int r = 0; r < 25; ++r) s += row(r) + "\n";
        return s;
    }
};

// A loan computed on a calculator screen, ready for its tables.
class LoanScreenTest : public CalcTest {
  protected:
    void SetUp() override {
        CalcTest::SetUp();
        // The screen starts in the output background colour, as a calculator screen does.
        tui::ClearScreen(config::color(config::CLR_OUTPUT_BACKGROUND));
    }
    void compute(LoanMode mode, double years, double months, double rate, double amount,
                 int frequency, double payment = 0) {
        setLoan(mode, years, months, rate, amount, frequency, payment);
        // An ASSERT in a void helper returns only from this helper, so the test that called it
        // keeps running after a failure.
        ASSERT_EQ(loan().compute(), 0);
    }
};

}  // namespace calctest
