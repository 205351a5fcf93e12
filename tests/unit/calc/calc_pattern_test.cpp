// The calculator pattern on its own: a small calculator made only of the pattern's pieces
// (one field, a table of plain rows) shows what every later calculator gets, and tables
// with other page layouts show that the pager is not tied to the loan table.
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

// The test calculator: one whole-number field, "the number of rows"; 0 is rejected.
struct Probe {
    double values[1] = {0};
    int computes = 0;
    int tables = 0;
    bool lastYearly = false;
    int enters = 0;
    int summaries = 0;
};
Probe g_probe;

constexpr tui::FormField kProbeFields[] = {{3, 10, 3, 0, tui::FT_UNSIGNED}};
constexpr tui::MenuEntry kProbeEntries[] = {
    {1, " Every"}, {1, " Yearly"}, {1, " Print"}, {1, " Quarterly print"},
    {1, " Input"}, {1, " Back"},   {0, "*"},
};
const tui::MenuDef kProbeMenu = {"[ Probe ]", kProbeEntries};

int probeCompute(int) {
    ++g_probe.computes;
    calc::showComputing();
    if (g_probe.values[0] == 0) return calc::rejectInputs();
    calc::clearTableArea();
    return 0;
}

calc::TableEnd probeTable(const calc::TableRun& run) {
    ++g_probe.tables;
    g_probe.lastYearly = run.yearly;
    calc::TablePager pager;
    calc::beginTable(pager);
    report::writeTableHeading(report::tableContext(finance::FREQ_MONTHLY, finance::PlanDate{}),
                              "Yr  Mo  Pmt#   Row");
    report::nextLine();
    const int n = static_cast<int>(g_probe.values[0]);
    for (int k = 1; k <= n; ++k) {
        if (calc::outputFormatChanged(pager)) return calc::TABLE_FORMAT_CHANGED;
        report::TableLine line;
        report::clearTableLine(line);
        std::snprintf(line.data() + 1, 20, "row %d", k);
        line[1 + std::strlen(line.data() + 1)] = ' ';
        calc::writeTableRow(pager, line);
        if (!calc::pauseIfPageFull(pager, k == n)) return calc::TABLE_CANCELLED;
    }
    return calc::TABLE_COMPLETE;
}

tui::Form probeForm() {
    return calc::makeForm(kProbeFields, 1, g_probe.values, nullptr, probeCompute);
}

class Pattern : public calctest::CalcTest {
  protected:
    void SetUp() override {
        CalcTest::SetUp();
        g_probe = Probe{};
        def.title = "[ Probe ]";
        def.outputMenu = &kProbeMenu;
        def.enter = [] { ++g_probe.enters; };
        def.drawLabels = [] {
            static const char* const labels[] = {"Rows:", "*"};
            calc::writeLabels(3, 3, labels);
        };
        def.form = probeForm;
        def.compute = probeCompute;
        def.printSummary = [] {
            ++g_probe.summaries;
            calc::printBanner("--[ Probe ]--\n");
        };
        def.runTable = probeTable;
    }
    calc::CalculatorDef def;
    int countScreensWith(const std::string& text) {
        int n = 0;
        for (const auto& s : shown.screens) n += s.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(Pattern, ScreenSetUp) {
    mc.key(tui::KC_ESC);
    calc::runCalculator(def);
    EXPECT_EQ(g_probe.enters, 1);
    const uint8_t bg = setup::color(setup::CLR_OUTPUT_BACKGROUND);
    EXPECT_EQ(tui::GetCell(0, 0), bg * 256 + 0xDA);
    EXPECT_EQ(tui::GetCell(0, 79), bg * 256 + 0xBF);
    EXPECT_EQ(tui::GetCell(23, 79), bg * 256 + 0xB3);  // row 24 holds the bottom prompt
    EXPECT_EQ(tui::GetCell(7, 0), bg * 256 + 0xC6);
    EXPECT_EQ(tui::GetCell(7, 40), bg * 256 + 0xCD);
    EXPECT_EQ(tui::GetCell(7, 79), bg * 256 + 0xB5);
    EXPECT_EQ(row(0, 35, 9), "[ Probe ]");  // 39 − 9 / 2
    EXPECT_EQ(attr(0, 35), (setup::color(setup::CLR_OUTPUT_TEXT) & 0xF0) | 0x0F);
    EXPECT_EQ(row(3, 3, 5), "Rows:");
    EXPECT_EQ(attr(3, 3), setup::color(setup::CLR_OUTPUT_TEXT));
    const std::string prompt =
        " F1:Help  F2:Change Setup   Select Function: Position bar (\x18\x19) and press ENTER";
    EXPECT_EQ(row(24, 0, static_cast<int>(prompt.size())), prompt);
    EXPECT_EQ(row(24, 78, 2), "  ");
    EXPECT_EQ(attr(24, 0), setup::color(setup::CLR_BOTTOM_PROMPT));
    EXPECT_EQ(g_probe.computes, 0);  // ESC in the form: no compute step
}

TEST_F(Pattern, ComputingNoticeBlinksOnRowTwelve) {
    calc::showComputing();
    EXPECT_EQ(row(12, 22, 35), calc::kComputingText);
    EXPECT_EQ(attr(12, 22), setup::color(setup::CLR_OUTPUT_TEXT) | 0x80);
}

TEST_F(Pattern, TheMenuRemembersTheLastEntryDuringTheVisit) {
    mc.text("5").key('\r');  // form: 5 rows
    mc.key('y').key('x');    // yearly table, its closing prompt
    mc.key('\r').key('x');   // Enter: the bar stands on "Yearly" again
    mc.key('b');
    calc::runCalculator(def);
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(g_probe.tables, 2);
    EXPECT_TRUE(g_probe.lastYearly);
}

TEST_F(Pattern, CustomActionsMapEntriesToOutputs) {
    static const calc::OutputAction actions[] = {
        calc::OUT_RETURN,       calc::OUT_SCREEN_YEARLY, calc::OUT_SCREEN_EVERY,
        calc::OUT_PRINT_YEARLY, calc::OUT_RETURN,        calc::OUT_RETURN,
    };
    def.actions = actions;
    mc.text("3").key('\r');
    mc.key('p').key('x');   // entry 2, " Print", is a screen table here
    mc.key('q').key('\r');  // entry 3 prints yearly rows
    mc.key('e');            // entry 0 returns
    calc::runCalculator(def);
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(g_probe.tables, 2);
    EXPECT_TRUE(g_probe.lastYearly);
    EXPECT_EQ(g_probe.summaries, 1);
    const std::string bytes = printed();
    EXPECT_NE(bytes.find("--[ Probe ]--"), std::string::npos);
    EXPECT_NE(bytes.find("  row 3"), std::string::npos);
}

TEST_F(Pattern, PrintFailureCanLeaveToTheMainMenu) {
    setup::selectPrinter(setup::PRINTER_NONE);
    def.printFailureLeaves = true;
    mc.text("3").key('\r');
    mc.key('p').key('x');  // no printer: the box, then straight back to the main menu
    calc::runCalculator(def);
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(countScreensWith(" Quarterly print"), 1);  // the menu was not shown again
    EXPECT_EQ(g_probe.tables, 0);
    EXPECT_FALSE(report::reportEcho());
}

TEST_F(Pattern, ChangeInputsWithoutTheRecomputeAfterwards) {
    def.recomputeAfterEdit = false;
    mc.text("3").key('\r');
    mc.key('i').key(tui::KC_ESC);  // change inputs: leave at once
    mc.key('b');
    calc::runCalculator(def);
    EXPECT_EQ(mc.keysLeft(), 0u);
    // The form's compute, the one before the editor, the one after ESC inside the editor.
    EXPECT_EQ(g_probe.computes, 3);

    g_probe = Probe{};
    def.recomputeAfterEdit = true;
    mc.text("3").key('\r').key('i').key(tui::KC_ESC).key('b');
    calc::runCalculator(def);
    EXPECT_EQ(g_probe.computes, 4);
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
        calc::writeTableRow(pager, line);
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
                tui::ClearScreen(setup::color(setup::CLR_OUTPUT_BACKGROUND));
                tui::PutText(22, 30, 0x07, "below the rows");
                report::setReportEcho(printing);
                calc::TablePager pager;
                calc::beginTable(pager, layout);
                tui::PutText(22, 30, 0x07, "below the rows");
                for (int k = 1; k <= n; ++k) {
                    report::TableLine line;
                    report::clearTableLine(line);
                    std::snprintf(line.data() + 1, 30, "row %d of %d", k, n);
                    line[1 + std::strlen(line.data() + 1)] = ' ';
                    calc::writeTableRow(pager, line);
                    if (!printing) mc.key('x');
                    calc::pauseIfPageFull(pager, k == n);
                }
                mc.clearScript();
                report::setReportEcho(false);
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

// A row holding a percent sign is written as the report prints it ("%%" is one "%"), on the
// screen too, also once a printed table has begun to scroll and keeps rows back.
TEST_F(Pattern, ARowWithAPercentSignWhilePrinting) {
    constexpr int kRows = 20;
    auto run = [&](bool printing) {
        tui::ClearScreen(setup::color(setup::CLR_OUTPUT_BACKGROUND));
        report::setReportEcho(printing);
        if (printing) {
            mc.key(tui::KC_ENTER);  // the paper prompt
            ASSERT_EQ(report::startPrintJob(), 0);
        }
        calc::TablePager pager;
        calc::beginTable(pager);
        for (int k = 1; k <= kRows; ++k) {
            report::TableLine line;
            report::clearTableLine(line);
            // Every third row holds the sign (as "%%" in the line), the others are plain.
            const std::string text =
                "row " + std::to_string(k) + (k % 3 ? " plain" : " at 12.50%% a year");
            std::memcpy(line.data() + 1, text.data(), text.size());
            calc::writeTableRow(pager, line);
            if (!printing) mc.key('x');
            calc::pauseIfPageFull(pager, k == kRows);
        }
        calc::flushTableRows(pager);
        report::setReportEcho(false);
    };
    run(false);
    const std::string scrolled = screenNow().substr(0, 24 * 81);
    EXPECT_EQ(trim(row(21, 1, 40)), "row 20 plain");
    EXPECT_EQ(trim(row(19, 1, 40)), "row 18 at 12.50% a year");
    run(true);
    EXPECT_EQ(screenNow().substr(0, 24 * 81), scrolled);

    const std::string bytes = printed();
    for (int k = 3; k <= kRows; k += 3)
        EXPECT_NE(bytes.find("\r\n  row " + std::to_string(k) + " at 12.50% a year  "),
                  std::string::npos)
            << k;
    EXPECT_EQ(bytes.find("%%"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n  row 20 plain  "), std::string::npos);
}

}  // namespace

namespace {

// The divider row is the calculator's choice; the screen set-up works on its own.
TEST_F(Pattern, TheDividerRowIsData) {
    const uint8_t bg = setup::color(setup::CLR_OUTPUT_BACKGROUND);
    calc::drawCalculatorScreen("[ Probe ]", 8);
    EXPECT_EQ(tui::GetCell(8, 0), bg * 256 + 0xC6);
    EXPECT_EQ(tui::GetCell(8, 40), bg * 256 + 0xCD);
    EXPECT_EQ(tui::GetCell(7, 0), bg * 256 + 0xB3) << "row 7 keeps the plain frame";
    EXPECT_EQ(tui::GetCell(7, 40), bg * 256 + ' ');

    def.dividerRow = 8;
    mc.key(tui::KC_ESC);
    calc::runCalculator(def);
    EXPECT_EQ(tui::GetCell(8, 79), bg * 256 + 0xB5);
    EXPECT_EQ(tui::GetCell(7, 79), bg * 256 + 0xB3);
}

}  // namespace
