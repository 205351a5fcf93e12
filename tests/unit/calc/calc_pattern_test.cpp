// The calculator pattern's pieces on their own: the busy notice, the screen set-up, and
// tables with other page layouts, which show that the pager is not tied to the loan table.
#include "calc/calc_pattern.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calc/calc_fixture.h"
#include "report/sink.h"
#include "report/tables.h"

namespace {

class Pattern : public calctest::CalcTest {};

TEST_F(Pattern, ComputingNoticeBlinksOnRowTwelve) {
    calc::showComputing();
    EXPECT_EQ(row(12, 22, 35), calc::kComputingText);
    EXPECT_EQ(attr(12, 22), config::color(config::CLR_OUTPUT_TEXT) | 0x80);
}

TEST_F(Pattern, AnotherPageLayout) {
    // The deposit tables' paging: the scrolled area reaches row 22, the prompt stands at
    // column 0 and row 24 is blanked after the key.
    calc::PagerLayout layout;
    layout.scrollBottom = 22;
    layout.pausePrompt = "                   (Press any key to continue, ESC for menu)";
    layout.pauseColumn = 0;
    layout.blankPromptAfterKey = true;
    calc::TablePager pager;
    calc::beginTable(pager, layout);
    tui::PutText(22, 5, 0x07, "marker");
    mc.key('x').key('x');
    for (int k = 1; k <= 30; ++k) {
        report::TableLine line;
        report::clearTableLine(line);
        line[1] = static_cast<char>('A' + k % 26);
        report::cutTableLine(line, layout.lastPos);
        calc::drawTableRow(pager, line, false);
        EXPECT_TRUE(calc::pauseIfPageFull(pager, k == 30));
    }
    ASSERT_EQ(shown.screens.size(), 2u);  // after rows 12 and 24
    EXPECT_EQ(trim(row(24)), "") << "row 24 blanked after the key";
    EXPECT_EQ(screenRow(shown.screens[0], 24).substr(0, 40), std::string(layout.pausePrompt, 40));
    // Rows 13 to 30 scrolled rows 10 to 22: the marker left row 22 with the first scroll.
    EXPECT_EQ(row(21, 2, 1), std::string(1, static_cast<char>('A' + 30 % 26)));
    EXPECT_EQ(row(22, 5, 6), "      ");
    EXPECT_EQ(row(10, 2, 1), std::string(1, static_cast<char>('A' + 19 % 26)));
}

TEST_F(Pattern, FinishTableByHowItEnded) {
    // Complete on the screen: pending keys are thrown away, then the closing prompt waits.
    tui::PutText(24, 0, 0x07, "stale");
    mc.typeAhead({'z', false}).key('x');
    calc::finishTable(calc::TABLE_COMPLETE, false);
    EXPECT_EQ(mc.discards(), 1);
    ASSERT_EQ(shown.screens.size(), 1u);
    EXPECT_EQ(screenRow(shown.screens[0], 24).substr(28, 33), "Press any key for option menu ...");
    EXPECT_EQ(row(24, 0, 9), " F1:Help ");

    // Cancelled or stopped: no wait, only the bottom prompt again.
    for (calc::TableEnd end : {calc::TABLE_CANCELLED, calc::TABLE_FORMAT_CHANGED}) {
        tui::PutText(24, 0, 0x07, "stale");
        calc::finishTable(end, false);
        EXPECT_EQ(row(24, 0, 9), " F1:Help ");
    }
    EXPECT_EQ(shown.screens.size(), 1u);
}

}  // namespace

namespace {

// A printed table never pauses and draws the rows that scroll by only at its end; the
// screen must end up the same as when every row scrolled through it.
TEST_F(Pattern, APrintedTableLeavesTheScreenOfAScrollingOne) {
    calc::PagerLayout savingsLike;
    savingsLike.scrollBottom = 22;
    for (const calc::PagerLayout& layout : {calc::PagerLayout{}, savingsLike}) {
        for (int n : {5, 12, 13, 20, 24, 25, 26, 37, 100}) {
            auto run = [&](bool printing) {
                tui::ClearScreen(config::color(config::CLR_OUTPUT_BACKGROUND));
                tui::PutText(22, 30, 0x07, "below the rows");
                calc::TablePager pager;
                calc::beginTable(pager, layout);
                tui::PutText(22, 30, 0x07, "below the rows");
                for (int k = 1; k <= n; ++k) {
                    report::TableLine line;
                    report::clearTableLine(line);
                    std::snprintf(line.data() + 1, 30, "row %d of %d", k, n);
                    line[1 + std::strlen(line.data() + 1)] = ' ';
                    report::cutTableLine(line, layout.lastPos);
                    calc::drawTableRow(pager, line, printing);
                    if (printing) continue;  // a printed table never pauses
                    mc.key('x');
                    calc::pauseIfPageFull(pager, k == n);
                }
                mc.clearScript();
            };
            // Rows 0 to 23: row 24 holds the continue prompt of the screen table.
            run(false);
            const std::string scrolled = screenNow().substr(0, 24 * 81);
            run(true);
            EXPECT_EQ(screenNow().substr(0, 24 * 81), scrolled)
                << "rows " << n << ", bottom " << layout.scrollBottom;
        }
    }
}

}  // namespace

namespace {

// A row holding a percent sign is shown as the report prints it ("%%" is one "%"), also
// once a printed table has begun to scroll and keeps rows back.
TEST_F(Pattern, ARowWithAPercentSignWhilePrinting) {
    constexpr int kRows = 20;
    auto run = [&](bool printing) {
        tui::ClearScreen(config::color(config::CLR_OUTPUT_BACKGROUND));
        calc::TablePager pager;
        calc::beginTable(pager);
        for (int k = 1; k <= kRows; ++k) {
            report::TableLine line;
            report::clearTableLine(line);
            // Every third row holds the sign (as "%%" in the line), the others are plain.
            const std::string text =
                "row " + std::to_string(k) + (k % 3 ? " plain" : " at 12.50%% a year");
            std::memcpy(line.data() + 1, text.data(), text.size());
            report::cutTableLine(line, pager.layout.lastPos);
            calc::drawTableRow(pager, line, printing);
            if (printing) continue;
            mc.key('x');
            calc::pauseIfPageFull(pager, k == kRows);
        }
        calc::flushTableRows(pager);
    };
    run(false);
    const std::string scrolled = screenNow().substr(0, 24 * 81);
    EXPECT_EQ(trim(row(21, 1, 40)), "row 20 plain");
    EXPECT_EQ(trim(row(19, 1, 40)), "row 18 at 12.50% a year");
    run(true);
    EXPECT_EQ(screenNow().substr(0, 24 * 81), scrolled);
}

}  // namespace

namespace {

// The divider row is the calculator's choice; the screen set-up works on its own.
TEST_F(Pattern, TheDividerRowIsData) {
    const uint8_t bg = config::color(config::CLR_OUTPUT_BACKGROUND);
    calc::drawCalculatorScreen("[ Probe ]", 8);
    EXPECT_EQ(tui::GetCell(8, 0), bg * 256 + 0xC6);
    EXPECT_EQ(tui::GetCell(8, 40), bg * 256 + 0xCD);
    EXPECT_EQ(tui::GetCell(7, 0), bg * 256 + 0xB3) << "row 7 keeps the plain frame";
    EXPECT_EQ(tui::GetCell(7, 40), bg * 256 + ' ');
}

}  // namespace
