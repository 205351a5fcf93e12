// The loan calculator from its main-menu entry on the memory console: the screen, the
// form, rejected inputs, the output menu with its tables and printing, "Change Input
// Values" with the live recompute, and the navigation of the loan forms in both modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/calc_fixture.h"
#include "calc/loans.h"
#include "finance/kernel.h"
#include "report/numtext.h"

namespace {

using namespace calctest;

using calc::LF_AMOUNT;
using calc::LF_FREQUENCY;
using calc::LF_MONTHS;
using calc::LF_PAYMENT;
using calc::LF_RATE;
using calc::LF_YEARS;

constexpr int kFieldPos[calc::kLoanFieldCount][2] = {{3, 12}, {3, 25}, {3, 32}, {3, 48},
                                                     {3, 65}, {5, 13}, {5, 65}};
constexpr int kListOpen = -2;

class LoanFlow : public calctest::CalcTest {
  protected:
    // Keys that fill the payment-mode form: years, months, rate, amount, the frequency list.
    void typePaymentForm(const char* years, const char* months, const char* rate,
                         const char* amount) {
        mc.text(years).key('\r').text(months).key('\r').text(rate).key('\r');
        mc.text(amount).key('\r').key('\r');
    }
    // The same for the loan-amount form: the amount is a result, the payment is typed last.
    void typeAmountForm(const char* years, const char* months, const char* rate,
                        const char* payment) {
        mc.text(years).key('\r').text(months).key('\r').text(rate).key('\r');
        mc.key('\r').text(payment).key('\r');
    }
    // The first recorded screen that shows text, from index from on; -1 when none does.
    int firstScreenWith(const std::string& text, size_t from = 0) {
        for (size_t i = from; i < shown.screens.size(); ++i)
            if (shown.screens[i].find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    int countScreensWith(const std::string& text) {
        return static_cast<int>(
            std::count_if(shown.screens.begin(), shown.screens.end(),
                          [&](const std::string& s) { return s.find(text) != std::string::npos; }));
    }
    const calc::CalculatorState& input() { return states().loan; }

    // Where the form's highlight is at each key wait: the field whose first cell has the
    // Item Select colour, kListOpen while a frequency list is open, -1 for neither.
    std::vector<int> path;
    static void recordHighlight(platform::MemoryConsole&, void* ctx) {
        auto* self = static_cast<LoanFlow*>(ctx);
        for (int r = 0; r < 25; ++r) {
            if (row(r).find("[SELECT]") != std::string::npos) {
                self->path.push_back(kListOpen);
                return;
            }
        }
        const int select = config::color(config::CLR_ITEM_SELECT);
        for (int f = 0; f < calc::kLoanFieldCount; ++f) {
            if (attr(kFieldPos[f][0], kFieldPos[f][1]) == select) {
                self->path.push_back(f);
                return;
            }
        }
        self->path.push_back(-1);
    }
    // Runs "Change Input Values" alone, after an accepted computation, and records the
    // highlight at every key wait.
    void editInputs(LoanMode mode, int format) {
        setFormat(format);
        setLoan(mode, 4, 0, 10.5, 12500, finance::FREQ_MONTHLY, 320.04);
        calc::drawCalculatorScreen("test");
        calc::drawCalculatorLabels(loan().calc);
        ASSERT_EQ(loan().compute(), 0);
        mc.setBeforeKey(recordHighlight, this);
        calc::changeInputValues(loan().calc, loan().state);
    }
};

TEST_F(LoanFlow, PaymentModeFromFormToTableAndBack) {
    typePaymentForm("4", "0", "10.5", "12500");
    mc.key('e').key('x').key('x').key('x').key('x');  // every payment, 3 pauses, last prompt
    mc.key('m');
    runLoanPayment();
    EXPECT_EQ(mc.keysLeft(), 0u);

    const int menuAt = firstScreenWith("[ Loan Output Menu ]");
    ASSERT_GE(menuAt, 0);
    const std::string& menu = shown.screens[static_cast<size_t>(menuAt)];
    EXPECT_EQ(screenRow(menu, 0).substr(19, 40), "[ Loan Amortization (compute payments) ]");
    EXPECT_EQ(screenRow(menu, 2).substr(3, 16), "Duration of Loan");
    EXPECT_EQ(screenRow(menu, 5).substr(3, 36), "Payments:   $320.04  Monthly        ");
    EXPECT_EQ(screenRow(menu, 3).substr(12, 2), " 4");
    EXPECT_EQ(screenRow(menu, 3).substr(32, 7), "10.500%");
    EXPECT_EQ(screenRow(menu, 3).substr(50, 10), "$12,500.00");
    EXPECT_EQ(screenRow(menu, 24).substr(0, 45), " F1:Help  F2:Change Setup   Select Function: ");
    for (const char* entry :
         {" Screen:  Show Every Payment", "          Show Yearly Payment Samples",
          " Printer: Show Every Payment", " Input:   Change Input Values",
          " <Return to Main Menu>"})
        EXPECT_NE(menu.find(entry), std::string::npos) << entry;

    // The table's pauses, then the closing prompt, then the menu again with the bottom
    // prompt restored.
    EXPECT_EQ(countScreensWith("Press any key to continue ..."), 3);
    const int closing = firstScreenWith("Press any key for option menu ...");
    ASSERT_GT(closing, menuAt);
    EXPECT_EQ(tableRow(shown.screens[static_cast<size_t>(closing)], 21)[2], "48");
    const std::string& again = shown.screens.back();
    EXPECT_NE(again.find("[ Loan Output Menu ]"), std::string::npos);
    EXPECT_EQ(screenRow(again, 24).substr(0, 9), " F1:Help ");
    // The frame, divider and title stay; the menu closed restores the cells under it.
    EXPECT_EQ(attr(0, 20), calc::titleAttr());
    EXPECT_EQ(tui::GetCell(7, 0) & 0xFF, 0xC6);
    EXPECT_EQ(tui::GetCell(7, 79) & 0xFF, 0xB5);
    EXPECT_EQ(row(12).find("Loan Output Menu"), std::string::npos);
}

TEST_F(LoanFlow, LoanAmountModeShowsTheAmountOnTheForm) {
    typeAmountForm("3", "0", "11.5", "275");
    mc.key('m');
    runLoanAmount();
    EXPECT_EQ(loanMode, LOAN_COMPUTE_AMOUNT);
    EXPECT_EQ(row(0, 18, 43), "[ Loan Amortization (compute loan amount) ]");
    EXPECT_EQ(row(3, 48, 16), "   $8,339.40    ");
    EXPECT_EQ(row(5, 3, 20), "Payments:   $275.00 ");
    EXPECT_NEAR(input().values[LF_AMOUNT], 8339.3967, 5e-5);
}

TEST_F(LoanFlow, RejectedInputsFillTheFormAgain) {
    typePaymentForm("0", "0", "10", "1000");
    mc.key('x');  // the error box
    typePaymentForm("2", "0", "10", "1000");
    mc.key('m');
    runLoanPayment();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(countScreensWith("Input values not appropriate!"), 1);
    EXPECT_EQ(states().loan.last.periods.n, 24);
}

TEST_F(LoanFlow, EscInTheFormLeavesAndEntrySetsMonthlyAgain) {
    setLoan(LOAN_COMPUTE_PAYMENT, 3, 5, 7.25, 4000, finance::FREQ_WEEKLY, 55);
    mc.key(tui::KC_ESC);
    runLoanPayment();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(countScreensWith("[ Loan Output Menu ]"), 0);
    EXPECT_EQ(input().values[LF_FREQUENCY], finance::FREQ_MONTHLY);
    // The other values stay (ESC leaves 0 in the field it was pressed in).
    EXPECT_EQ(input().values[LF_YEARS], 0);
    EXPECT_EQ(input().values[LF_MONTHS], 5);
    EXPECT_EQ(input().values[LF_RATE], 7.25);
    EXPECT_EQ(input().values[LF_AMOUNT], 4000);
    EXPECT_EQ(input().values[LF_PAYMENT], 55);
}

TEST_F(LoanFlow, TheFrequencyListStartsOnMonthly) {
    setLoan(LOAN_COMPUTE_PAYMENT, 3, 5, 7.25, 4000, finance::FREQ_WEEKLY);
    // Years to amount, then Down once in the list: Semi-Monthly.
    mc.text("1").key('\r').text("0").key('\r').text("8").key('\r').text("1200").key('\r');
    mc.ext(tui::KC_DOWN).key('\r').key('m');
    runLoanPayment();
    EXPECT_EQ(input().values[LF_FREQUENCY], finance::FREQ_SEMI_MONTHLY);
    EXPECT_EQ(states().loan.last.periods.n, 24);
    EXPECT_EQ(row(5, 13 + report::moneyWidth(input().values[LF_PAYMENT]) + 2, 13), "Semi-Monthly ");
}

TEST_F(LoanFlow, PrintingFromTheMenuAndAFailedStart) {
    typePaymentForm("4", "0", "10.5", "12500");
    mc.key('p').key('\r');         // print every payment, answer the paper prompt
    mc.key('s').key(tui::KC_ESC);  // yearly samples, cancelled at the paper prompt
    mc.key('m');
    runLoanPayment();
    EXPECT_EQ(mc.keysLeft(), 0u);
    const std::string bytes = printed();
    EXPECT_EQ(bytes,
              testfiles::readFile(std::string(VALMOR_TEST_DATA) + "/loans_every_payment.prn"));
    // The menu came back after each print entry; the bar remembered the last entry chosen.
    EXPECT_EQ(countScreensWith("[ Loan Output Menu ]"), 3);
    EXPECT_EQ(countScreensWith("Press any key"), 0);  // printing never pauses
}

TEST_F(LoanFlow, NoPrinterShowsTheMenuAgain) {
    config::selectPrinter(config::PRINTER_NONE);
    typePaymentForm("4", "0", "10.5", "12500");
    mc.key('p').key('x').key(tui::KC_ESC);
    runLoanPayment();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(countScreensWith("No printer selected"), 1);
    // The menu before and after; it has closed (and restored the screen) under the box.
    EXPECT_EQ(countScreensWith("[ Loan Output Menu ]"), 2);
}

TEST_F(LoanFlow, ChangeInputValuesRecomputesWhileTyping) {
    typePaymentForm("4", "0", "10.5", "12500");
    mc.key('i');
    // To the amount field, type a new amount: the payment is recomputed at once.
    mc.ext(tui::KC_RIGHT).ext(tui::KC_RIGHT).ext(tui::KC_RIGHT).text("20000").key('\r');
    mc.key(tui::KC_ESC);  // in the frequency list that opens next: the form ends
    mc.key('m');
    runLoanPayment();
    EXPECT_EQ(mc.keysLeft(), 0u);

    const int editing = firstScreenWith("Use cursor keys to select a value to change");
    ASSERT_GE(editing, 0);
    // While the new amount was typed the old payment stood; at the list the new one.
    const int list = firstScreenWith("[SELECT]", static_cast<size_t>(editing));
    ASSERT_GT(list, editing);
    const double expected =
        finance::roundToCents(20000 / finance::annuityPresentValueFactor(48, 0.105 / 12));
    EXPECT_EQ(screenRow(shown.screens[static_cast<size_t>(list)], 5).substr(14, 8),
              " " + report::moneyText(expected));
    EXPECT_EQ(screenRow(shown.screens[static_cast<size_t>(list)], 24).substr(0, 30),
              std::string(calc::kEditPrompt).substr(0, 30));
    EXPECT_NEAR(states().loan.last[calc::FIG_PAYMENT], expected, 1e-9);
    // Back in the menu with the bottom prompt.
    EXPECT_EQ(screenRow(shown.screens.back(), 24).substr(0, 9), " F1:Help ");
}

TEST_F(LoanFlow, RejectedEditsShowTheBoxAndAFinalRejectionRefillsTheForm) {
    typePaymentForm("4", "0", "10.5", "12500");
    mc.key('i');
    mc.text("0").key('\r');                 // years 0 with months 0: rejected after the key
    mc.key('x');                            // its box
    mc.key(tui::KC_ESC);                    // leave the editor: rejected again after that key ...
    mc.key('x');                            // ... its box
    mc.key('x');                            // and the compute step after the editor: its box
    typePaymentForm("1", "0", "6", "600");  // the form is filled again
    mc.key('m');
    runLoanPayment();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(countScreensWith("Input values not appropriate!"), 3);
    // The typed value stayed in its field while the box showed.
    const int box = firstScreenWith("Input values not appropriate!");
    ASSERT_GE(box, 0);
    EXPECT_EQ(screenRow(shown.screens[static_cast<size_t>(box)], 3).substr(12, 2), " 0");
    EXPECT_EQ(states().loan.last.periods.n, 12);
}

// ---- Navigation of the loan forms -------------------------------------------------------

TEST_F(LoanFlow, TypingOnTheYearsFieldEditsItAndMovesOn) {
    mc.text("1").key('\r').key(tui::KC_ESC);
    editInputs(LOAN_COMPUTE_PAYMENT, 0);
    EXPECT_EQ(input().values[LF_YEARS], 1);
    EXPECT_EQ(path, (std::vector<int>{0, -1, 1}));  // the editor's own wait shows no highlight
    EXPECT_EQ(row(3, 12, 2), " 1");
    EXPECT_EQ(states().loan.last.periods.n, 12);  // recomputed
}

TEST_F(LoanFlow, PaymentFormPassesOverItsResultField) {
    // Left on field 0 skips the result field 5 and opens the list of field 4; choosing
    // an entry passes over field 5 to field 0; the form is left only by ESC.
    mc.ext(tui::KC_LEFT).key('\r').key('\r').key('\r').key('\r').key('\r');
    mc.key('\r').key(tui::KC_ESC);
    editInputs(LOAN_COMPUTE_PAYMENT, 0);
    EXPECT_EQ(path, (std::vector<int>{0, kListOpen, 0, 1, 2, 3, kListOpen, 0}));
}

TEST_F(LoanFlow, AmountFormEndsOnItsPaymentField) {
    // Left from field 0 to the payment field 5; Right from it to field 0; Left again; a new
    // payment typed and ended with Enter moves to field 0; Left, then Enter leaves.
    mc.ext(tui::KC_LEFT).ext(tui::KC_RIGHT).ext(tui::KC_LEFT);
    mc.text("300").key('\r');
    mc.ext(tui::KC_LEFT).key('\r');
    editInputs(LOAN_COMPUTE_AMOUNT, 0);
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(path, (std::vector<int>{0, 5, 0, 5, -1, -1, -1, 0, 5}));
    EXPECT_EQ(input().values[LF_PAYMENT], 300);
    EXPECT_NEAR(states().loan.last[calc::FIG_PRESENT_VALUE],
                finance::annuityPresentValue(300, 0.105 / 12, 48), 1e-6);
}

TEST_F(LoanFlow, AmountFormSkipsItsResultFieldBothWays) {
    // Right from field 2 lands on field 4, whose list opens; Left in the list goes back
    // over the result field 3 to field 2.
    mc.ext(tui::KC_RIGHT).ext(tui::KC_RIGHT).ext(tui::KC_RIGHT).ext(tui::KC_LEFT);
    mc.key(tui::KC_ESC);
    editInputs(LOAN_COMPUTE_AMOUNT, 0);
    EXPECT_EQ(path, (std::vector<int>{0, 1, 2, kListOpen, 2}));
}

TEST_F(LoanFlow, UpAndDownInTheAmountForm) {
    // Field 2 Down → 5; Up → 0; Down → 5.
    mc.ext(tui::KC_RIGHT).ext(tui::KC_RIGHT).ext(tui::KC_DOWN).ext(tui::KC_UP);
    mc.ext(tui::KC_DOWN).key(tui::KC_ESC);
    editInputs(LOAN_COMPUTE_AMOUNT, 0);
    EXPECT_EQ(path, (std::vector<int>{0, 1, 2, 5, 0, 5}));
}

TEST_F(LoanFlow, DownFromTheRateReachesTheDateWithDates) {
    setFirstDate(1989, 4, 15);
    mc.ext(tui::KC_RIGHT).ext(tui::KC_RIGHT).ext(tui::KC_DOWN).key(tui::KC_ESC);
    editInputs(LOAN_COMPUTE_PAYMENT, 1);
    EXPECT_EQ(path, (std::vector<int>{0, 1, 2, 6}));
    // The dated labels from row 5 and the date field.
    EXPECT_EQ(row(5, 47, 18), "1st Payment Date: ");
    EXPECT_EQ(row(6, 64, 10), "(mm-dd-yy)");
}

TEST_F(LoanFlow, DatedFormAsksForTheFirstPaymentDate) {
    setFormat(1);
    typePaymentForm("4", "0", "10.5", "12500");
    mc.text("1-15-89").key('\r');
    mc.key('m');
    runLoanPayment();
    EXPECT_EQ(mc.keysLeft(), 0u);
    const finance::PlanDate& d = input().date;
    EXPECT_EQ(d.year, 1989);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 15);
    EXPECT_EQ(d.dayOfYear, 15);
    EXPECT_EQ(row(5, 65, 10), " 1-15-1989");
}

}  // namespace
