// The schedule runner on a table described as data with a step of its own: a saver's
// deposit-style table with "Dep#" labels, group sums, a one-amount year subtotal and the
// deposit paging.
#include "calc/schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/calc_fixture.h"
#include "calc/calc_pattern.h"
#include "finance/frequency.h"
#include "report/numtext.h"
#include "report/sink.h"
#include "report/tables.h"

namespace {

using calc::COL_GROUP_SUM;
using calc::COL_PERIOD;
using finance::Money;
using Words = std::vector<std::string>;

// The saver: n monthly deposits D at the start of each period, at a monthly rate of
// 1 % (kept simple so that every figure can be checked by hand).
struct Saver {
    double values[2] = {0, 0};  // number of deposits, deposit
    finance::PlanDate start{};
    int frequency = finance::FREQ_MONTHLY;
};
Saver g_saver;

constexpr double kRate = 0.01;
enum SaverQuantity : int { Q_DEPOSIT, Q_INTEREST, Q_BALANCE };
constexpr const char* kSaverHeading = "Yr  Mo  Dep#          Deposits            Interest";

constexpr calc::ScheduleDef kSaverTable = [] {
    calc::ScheduleDef d;
    d.heading = kSaverHeading;
    d.countLabel = report::kDepositNumber;
    d.columns = {{{Q_DEPOSIT, COL_GROUP_SUM, 30},
                  {Q_INTEREST, COL_GROUP_SUM, 50},
                  {Q_BALANCE, COL_PERIOD, 71}}};
    d.columnCount = 3;
    d.subtotal.templateText = "1981 Interest:                      ";
    d.subtotal.count = 1;
    d.subtotal.amounts[0] = {Q_INTEREST, calc::SUB_CLOSING_IN_NEW_YEAR, 33, 33};
    d.subtotal.newlines = 2;
    d.paging = calc::kDepositPaging;
    d.advanceBeforeFirst = true;
    d.januaryOpensYearBefore = false;
    return d;
}();

calc::TableEnd saverTable(const calc::TableRun& run) {
    Money balance = 0;
    const Money deposit = g_saver.values[1];
    return calc::runSchedule(kSaverTable, report::tableContext(g_saver.frequency, g_saver.start),
                             static_cast<finance::PeriodCount>(g_saver.values[0]),
                             run.yearly ? 12 : 1, run.printing,
                             [&](unsigned, calc::SchedulePeriod& out) {
                                 balance += deposit;
                                 const Money interest = balance * kRate;
                                 balance += interest;
                                 out.values = {deposit, interest, balance};
                             });
}

class Saving : public calctest::CalcTest {
  protected:
    void SetUp() override {
        CalcTest::SetUp();
        g_saver = Saver{};
        tui::ClearScreen(config::color(config::CLR_OUTPUT_BACKGROUND));
    }
    static void setStart(int year, int month, int day) {
        g_saver.start.year = static_cast<int16_t>(year);
        g_saver.start.month = static_cast<int16_t>(month);
        g_saver.start.day = static_cast<int16_t>(day);
        finance::dateFromDayMonth(g_saver.start);
    }
    static std::vector<Words> tableRows(const std::string& screen) {
        std::vector<Words> rows;
        for (int r = 10; r <= 21; ++r)
            if (Words w = tableRow(screen, r); !w.empty()) rows.push_back(w);
        return rows;
    }
    // The figures of the first `n` deposits of D, as the saver computes them.
    static void sums(int n, double d, Money& interest, Money& balance) {
        interest = 0;
        balance = 0;
        for (int k = 0; k < n; ++k) {
            balance += d;
            interest += balance * kRate;
            balance += balance * kRate;
        }
    }
};

// Dated and printed: the date moves before the first deposit, a January start closes no
// empty year, the one-amount subtotal leaves out the interest of the period that reaches
// the new year, and the table goes to VALMOR.PRN as it goes to the screen.
TEST_F(Saving, DatedPrintedTableWithOneAmountSubtotals) {
    setFormat(1);
    setStart(1989, 1, 15);
    g_saver.values[0] = 14;
    g_saver.values[1] = 50;
    mc.key(tui::KC_ENTER);  // the paper prompt
    ASSERT_EQ(report::startPrintJob(), 0);
    calc::printBanner("--[ Saver ]--\n");
    calc::finishTable(saverTable({.printing = true}), true);
    EXPECT_EQ(mc.keysLeft(), 0u);
    const std::vector<std::string> lines = printedLines();

    std::vector<std::string> body;
    for (const std::string& l : lines)
        if (l.rfind("  ", 0) == 0 || l.rfind(" 19", 0) == 0) body.push_back(l);
    // Heading, underline, 11 rows of 1989 (FEB to DEC), the subtotal of 1989, a blank
    // line, 3 rows of 1990, the last subtotal.
    ASSERT_GE(body.size(), 2u + 11 + 1 + 3 + 1);
    EXPECT_EQ(body[0].substr(2, 12), "Year Mon Day");
    EXPECT_EQ(body[2].substr(1, 14), " 1989 FEB 15  ");
    EXPECT_EQ(body[12].substr(1, 14), " 1989 DEC 15  ");

    Money interest11, balance11, interest14, balance14;
    sums(11, 50, interest11, balance11);
    sums(14, 50, interest14, balance14);
    // January's deposit reaches 1990: its row comes first, then the subtotal of 1989 without
    // its interest.
    EXPECT_EQ(body[13].substr(1, 14), " 1990 JAN 15  ");
    const std::string closing1989 = " 1989 Interest:";
    ASSERT_EQ(body[14].substr(0, closing1989.size()), closing1989);
    // From report column 1: the amount ends at line position 33, the template's blanks
    // after it stay.
    const auto amountAt33 = [](const std::string& line, size_t length) {
        return line.substr(1 + 33 + 1 - length, length);
    };
    const std::string amount1989 = report::moneyText(interest11);
    EXPECT_EQ(body[14].size(), 1u + 36u);
    EXPECT_EQ(amountAt33(body[14], amount1989.size()), amount1989);
    EXPECT_EQ(body[16].substr(1, 14), " 1990 MAR 15  ");
    EXPECT_EQ(body[17].substr(0, 15), " 1990 Interest:");
    const std::string amount1990 = report::moneyText(interest14 - interest11);
    EXPECT_EQ(amountAt33(body[17], amount1990.size()), amount1990);

    // Two newlines after a subtotal within the table.
    const auto at = [&](const std::string& l) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == l) return i;
        return lines.size();
    };
    const size_t i1989 = at(body[14]);
    ASSERT_LT(i1989 + 2, lines.size());
    EXPECT_EQ(lines[i1989 + 1], "");
    EXPECT_EQ(lines[i1989 + 2], body[15]);
    // The screen: the last subtotal on row 23 under the one before, in the subtotal colours.
    EXPECT_EQ(row(22, 3, 4), "1989");
    EXPECT_EQ(row(23, 3, 14), "1990 Interest:");
    EXPECT_EQ(
        row(23, 34 - static_cast<int>(amount1990.size()), static_cast<int>(amount1990.size())),
        amount1990);
    EXPECT_EQ(attr(23, 33), config::color(config::CLR_OUTPUT_VALUES));
}

// With period numbers a Weekly table says "Wk" and the next Monthly one "Mo" again: each
// table labels by its own frequency, whatever the program-wide table frequency says.
TEST_F(Saving, EachTableLabelsByItsOwnFrequency) {
    g_saver.values[0] = 3;
    g_saver.values[1] = 10;
    calc::frequencyChoice().tableFrequency = finance::FREQ_MONTHLY;
    for (int frequency : {finance::FREQ_WEEKLY, finance::FREQ_MONTHLY}) {
        g_saver.frequency = frequency;
        ASSERT_EQ(saverTable({}), calc::TABLE_COMPLETE);
        EXPECT_EQ(row(8, 2, 12),
                  frequency == finance::FREQ_WEEKLY ? "Yr  Wk  Dep#" : "Yr  Mo  Dep#");
    }
    g_saver.frequency = finance::FREQ_QUARTERLY;
    calc::frequencyChoice().tableFrequency = finance::FREQ_WEEKLY;
    ASSERT_EQ(saverTable({}), calc::TABLE_COMPLETE);
    EXPECT_EQ(tableRow(screenNow(), 12)[1], "9") << "quarterly months 3, 6, 9";
}

// The deposit paging: after 12 rows the centred prompt from column 0, blanked once the
// key is read; ESC there ends the table.
TEST_F(Saving, DepositPagingAndEsc) {
    g_saver.values[0] = 30;
    g_saver.values[1] = 10;
    mc.key('x').key(tui::KC_ESC);
    EXPECT_EQ(saverTable({}), calc::TABLE_CANCELLED);
    ASSERT_EQ(shown.screens.size(), 2u);
    EXPECT_EQ(screenRow(shown.screens[0], 24), calc::kDepositPaging.pausePrompt);
    EXPECT_EQ(tableRow(shown.screens[1], 21)[2], "24");
    EXPECT_EQ(trim(row(24)), "");
}

}  // namespace

namespace {

// A second subtotal amount under the other rule: the deposit made at the start of the
// period that reaches the new year still counts for the old one.
TEST_F(Saving, ADepositAtTheTurnOfTheYearCountsForTheOldYear) {
    setFormat(1);
    setStart(1989, 1, 15);
    calc::ScheduleDef def = kSaverTable;
    def.subtotal.templateText = "1981 Interest:                       Deposits:                ";
    def.subtotal.count = 2;
    def.subtotal.amounts[1] = {Q_DEPOSIT, calc::SUB_CLOSING_IN_OLD_YEAR, 67, 67};
    Money balance = 0;
    const auto step = [&](unsigned, calc::SchedulePeriod& out) {
        balance += 50;
        const Money interest = balance * kRate;
        balance += interest;
        out.values = {50, interest, balance};
    };
    mc.key('x');  // the pause after 12 rows
    ASSERT_EQ(calc::runSchedule(def, report::tableContext(finance::FREQ_MONTHLY, g_saver.start), 14,
                                1, false, step),
              calc::TABLE_COMPLETE);
    // 1989: FEB to DEC and the January deposit that reached 1990; 1990: FEB and MAR.
    EXPECT_EQ(words(row(22, 3, 66)),
              (Words{"1989", "Interest:", words(row(22, 3, 66))[2], "Deposits:", "$600.00"}));
    EXPECT_EQ(words(row(23, 3, 66))[4], "$100.00");
    EXPECT_EQ(row(23, 67 - 6, 7), "$100.00");
}

}  // namespace
