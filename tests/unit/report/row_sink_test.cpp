// The printed layout of table rows without a screen or a report stream: the lines a
// PrintedTableSink writes into a string, and rows that stop the table for every sink.
#include "report/row_sink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "model/deposits.h"
#include "model/loan.h"

namespace {

using Lines = std::vector<std::string>;

Lines linesOf(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

report::TableLayout loanLayout() {
    report::TableLayout l;
    l.heading = "Yr  Mo  Pmt#     Principal      Interest       Amount Owed    Total Interest";
    l.ends = {26, 40, 58, 76};
    l.subtotalTemplate = "1981 Interest:                       Principal:                ";
    l.subtotalLineEnds = {32, 65};
    return l;
}

TEST(PrintedTable, LoanRowsByPeriodNumber) {
    // 300 over 3 months without interest: three payments of 100.
    const auto out = model::loanPayment({0, 3, 0, 300, 0, finance::FREQ_MONTHLY, {}});
    const model::Schedule s = model::scheduleOf(out.result);
    const Lines lines = linesOf(report::printedTableText(
        loanLayout(), s, model::tableContextOf(s, {}), model::EVERY_PERIOD));
    ASSERT_EQ(lines.size(), 5u);
    // The heading and its underline two blanks in, the rows one blank in (their position
    // 0 is blank as well), each amount ending at its position.
    EXPECT_EQ(lines[0], std::string("  ") + loanLayout().heading);
    EXPECT_EQ(lines[1],
              "  --  --  ----     ---------      --------       -----------    --------------");
    // Year, month and payment number from line positions 1, 5 and 10; the amounts end at
    // 26, 40, 58 and 76 (one more in the text, after the report's leading blank).
    EXPECT_EQ(lines[2],
              "  1   1    1         $100.00         $0.00           $200.00             $0.00");
    EXPECT_EQ(lines[4],
              "  1   3    3         $100.00         $0.00             $0.00             $0.00");
    EXPECT_EQ(lines[2].rfind("$200.00"), 59u - 6);
}

TEST(PrintedTable, DatedDepositsWithSubtotalsAndTotals) {
    report::TableLayout l;
    l.heading = "Yr  Mo  Dep#          Deposits            Interest              Balance";
    l.countLabel = report::kDepositNumber;
    l.ends = {30, 50, 71};
    l.subtotalTemplate = "1981 Interest:                       Deposits:                ";
    l.subtotalLineEnds = {33, 67};
    l.totalLabels = {"\n Total Deposits: ", "\n Total Interest: "};
    // 100 a month for two months without interest, from 1989-11-15.
    const auto out = model::regularDeposits({0, 2, 0, 100, finance::FREQ_MONTHLY, {}});
    const model::Schedule s = model::scheduleOf(out.result);
    finance::PlanDate first{};
    first.year = 1989;
    first.month = 11;
    first.day = 15;
    finance::dateFromDayMonth(first);
    const Lines lines = linesOf(
        report::printedTableText(l, s, model::tableContextOf(s, first), model::EVERY_PERIOD));
    const Lines expected = {
        "  Year Mon Day          Deposits            Interest              Balance",
        // Single blanks between dashes join them.
        "  ------------          --------            --------              -------",
        // Rows are cut after position 76; each carries the date at the end of its period.
        "  1989 DEC 15            $100.00               $0.00              $100.00     ",
        "  1990 JAN 15            $100.00               $0.00              $200.00     ",
        // 1989 takes both deposits (the January one was made in December); the amounts end
        // at 33 and 67; subtotals are followed by two newlines, the table's last by one.
        " 1989 Interest:               $0.00   Deposits:               $200.00",
        "",
        " 1990 Interest:               $0.00   Deposits:                 $0.00",
        "",
        " Total Deposits:          $200.00",
        " Total Interest:            $0.00",
    };
    EXPECT_EQ(lines, expected);
}

// A sink that takes a few rows, then stops the table.
class Stopping final : public report::LineSink {
  public:
    explicit Stopping(int take) : take_(take) {}
    void heading(const std::string&) override {}
    bool line(const model::Row&, const report::TableLine&) override { return ++taken <= take_; }
    int taken = 0;

  private:
    int take_;
};

TEST(PrintedTable, ASinkThatStopsStopsTheOthers) {
    const auto out = model::loanPayment({1, 0, 8, 1200, 0, finance::FREQ_MONTHLY, {}});
    const model::Schedule s = model::scheduleOf(out.result);
    report::StringOut text;
    const report::TableLayout layout = loanLayout();
    report::PrintedTableSink printed(layout, text);
    Stopping stopping(3);
    report::LineSink* const sinks[] = {&stopping, &printed};
    report::LaidOutSink laidOut(layout, sinks);
    EXPECT_FALSE(report::writeTable(s, model::tableContextOf(s, {}), model::EVERY_PERIOD, laidOut));
    EXPECT_EQ(stopping.taken, 4);
    EXPECT_EQ(linesOf(text.str()).size(), 2u + 3u);  // the heading lines and three rows
}

// Records of a table that no walk makes: a share of a sum with its rate, laid out by the
// table's own function.
struct Share {
    int part;
    double rate;
};

void shareLine(const Share& s, report::TableLine& line) {
    report::clearTableLine(line);
    std::snprintf(line.data(), line.size(), "Part %d at %.1f%% of it", s.part, s.rate);
}

TEST(PrintedRecords, EntriesUnderTheirHeadingWithLiteralPercentSigns) {
    const std::vector<Share> shares = {{1, 2.5}, {2, 10}, {3, 0}};
    const Lines lines =
        linesOf(report::printedRecordsText<Share>("Part    Share of it", shareLine, shares, 2));
    const Lines expected = {
        "  Part    Share of it",   "  ----    -----------",  "  Part 1 at 2.5% of it",
        "  Part 2 at 10.0% of it", "  Part 3 at 0.0% of it",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(report::printedRecordsText<Share>("Part", shareLine, {}, 2), "  Part\n  ----\n");
}

TEST(PrintedRecords, EntriesAreNumberedAndAStopStopsEverySink) {
    const std::vector<Share> shares = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    struct Counts final : report::LineSink {
        std::vector<int> numbers;
        void heading(const std::string&) override {}
        bool line(const model::Row& row, const report::TableLine&) override {
            EXPECT_EQ(row.kind, model::ROW_ENTRY);
            numbers.push_back(static_cast<int>(row.count));
            return true;
        }
    } counts;
    Stopping stopping(2);
    report::LineSink* const sinks[] = {&counts, &stopping};
    report::LaidOutRecords<Share> laidOut("Part", shareLine, sinks);
    EXPECT_FALSE(report::writeRecords<Share>(shares, laidOut));
    EXPECT_EQ(counts.numbers, (std::vector<int>{1, 2, 3}));

    report::LaidOutRecords<Share> all("Part", shareLine, std::span(sinks, 1));
    EXPECT_TRUE(report::writeRecords<Share>(shares, all));
}

}  // namespace
