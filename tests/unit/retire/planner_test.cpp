// The retirement planner from its main-menu entry on the memory console: the worked plan
// typed on page 1 (today 1 March 1992, age 40), page 2 through the options dialogue, the
// printed summary (a golden file), the timeline rule on the screen, the scroll markers,
// the keys that leave each page, and the refused zero rate.
//
// Set VALMOR_UPDATE_GOLDEN=1 to write the golden file afresh from the program's output
// (then read it through before committing it).
#include "retire/planner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/calc_fixture.h"
#include "retire/plan.h"
#include "retire/summary.h"
#include "tui/message.h"

namespace {

const std::string kGolden = std::string(VALMOR_TEST_DATA) + "/retire_summary.prn";

constexpr int F3 = tui::KC_F1 + 2;
constexpr int F7 = tui::KC_F1 + 6;
constexpr int F9 = tui::KC_F1 + 8;
constexpr int F10 = tui::KC_F1 + 9;

int g_reads = 0;
void countRead() {
    ++g_reads;
}

class Planner : public calctest::CalcTest {
  protected:
    void SetUp() override {
        CalcTest::SetUp();
        retire::resetPlannerState();
        // As on a first entry on 1 March 1992 (the planner's own defaults read the clock).
        retire::RetirementPlan& p = retire::retirementPlan();
        p.today.year = 1992;
        p.today.month = 3;
        p.today.day = 1;
        finance::dateFromDayMonth(p.today);
        p.retirementDate = p.today;
        p.retirementAge() = 65;
        p.depositRate() = 8;
        p.retirementRate() = 8;
    }
    void TearDown() override {
        retire::resetPlannerState();
        tui::SetFunctionKeyHandler(nullptr, 6);
        tui::SetFunctionKeyHandler(nullptr, 7);
        CalcTest::TearDown();
    }

    // Page 1 of the worked plan: age 40, income 2,000.00 at 4 %, a fund of 10,000.00 at
    // 8 % monthly, a lump sum of 5,000.00 and a monthly deposit of 100.00 at 6 %.
    void typeWorkedPlan() {
        mc.text("40\r\r\r\r2000\r4\r");
        mc.text("10000\r8\rIRA\rM").ext(tui::KC_PGDN);
        mc.text("5000\rLife\r").ext(tui::KC_PGDN);
        mc.text("100\r6\r\rM").ext(tui::KC_PGDN);
    }
    // The options: the inflation formula as it stands, "20 Years  ", both rates kept.
    void keepOptionsWith20Years() {
        mc.key('\r').ext(tui::KC_DOWN).ext(tui::KC_DOWN).ext(tui::KC_DOWN).key('\r');
        mc.key('\r').key('\r');
    }
    void run() {
        retire::runRetirementPlanner();
        EXPECT_EQ(mc.keysLeft(), 0u);
    }
    // The last recorded screen that shows text.
    std::string lastScreenWith(const std::string& text) const {
        for (auto it = shown.screens.rbegin(); it != shown.screens.rend(); ++it)
            if (it->find(text) != std::string::npos) return *it;
        ADD_FAILURE() << "never shown: " << text;
        return std::string(25 * 81, ' ');
    }
};

TEST_F(Planner, WorkedPlanThroughBothPagesAndThePrintedSummary) {
    typeWorkedPlan();
    mc.ext(F9);
    keepOptionsWith20Years();
    mc.ext(F3).key('\r');  // the paper prompt
    mc.key(tui::KC_ESC);
    run();

    // Page 1 showed the list values as they were typed.
    const std::string page1 = lastScreenWith("$69,645.89");
    EXPECT_EQ(screenRow(page1, 6).substr(6, 71),
              "1    $10,000.00   8.00%   IRA          Monthly               $73,401.76");
    EXPECT_EQ(trim(screenRow(page1, 11).substr(3, 40)), "1        $5,000.00      Life");
    EXPECT_EQ(screenRow(page1, 2).substr(3, 74),
              " Current Age: 40    Date:  3- 1-1992      Retirement Age: 65   3- 1-2017  ");

    // Page 2 with the results and the F3/F10 lines.
    const std::string page2 = lastScreenWith("F10 - Change Report Page options");
    EXPECT_EQ(screenRow(page2, 7).substr(1, 69),
              " need a monthly retirement income of:                       $5,331.67");
    EXPECT_EQ(screenRow(page2, 8).substr(60, 10), "936,099.76");
    EXPECT_EQ(screenRow(page2, 9).substr(4, 63),
              "at retirement to support your income for 20 years with a 4.00 %");
    EXPECT_EQ(screenRow(page2, 11).substr(60, 10), "148,047.65");
    EXPECT_EQ(screenRow(page2, 12).substr(60, 10), "788,052.11");
    EXPECT_EQ(screenRow(page2, 15).substr(60, 10), "137,640.97");
    EXPECT_EQ(screenRow(page2, 16).substr(63, 7), "$967.18");
    EXPECT_EQ(screenRow(page2, 17).substr(63, 7), "$667.23");
    EXPECT_EQ(screenRow(page2, 18).substr(43, 4), "4.00");
    EXPECT_EQ(screenRow(page2, 3).substr(63, 7), " 7.00 %");
    EXPECT_EQ(screenRow(page2, 2).substr(33, 10), "20 Years  ");
    EXPECT_NE(screenRow(page2, 19).find("\x19    Options   \x19"), std::string::npos);

    // After printing, page 1 came back before Esc left the planner.
    EXPECT_NE(shown.screens.back().find("[ Retirement Plan (page 1 of 2)]"), std::string::npos);

    const std::string bytes = printed();
    if (const char* update = std::getenv("VALMOR_UPDATE_GOLDEN"); update && *update == '1')
        testfiles::writeFile(kGolden, bytes);
    const std::string golden = testfiles::readFile(kGolden);
    ASSERT_FALSE(golden.empty()) << "missing " << kGolden;
    EXPECT_EQ(bytes, golden);

    // The plan stays for the next visit, which opens page 2 straight on the results.
    shown.screens.clear();
    mc.ext(F9).ext(F9).key(tui::KC_ESC);
    run();
    EXPECT_FALSE(shown.showed("[ Computation Method ]"));
    EXPECT_TRUE(shown.showed("$936,099.76"));
}

// The printed summary line by line, so that a golden file written from a faulty program
// would not pass unnoticed.
TEST_F(Planner, SummaryLinesStandInTheirColumns) {
    typeWorkedPlan();
    mc.ext(F9);
    keepOptionsWith20Years();
    mc.ext(F3).key('\r').key(tui::KC_ESC);
    run();
    const std::vector<std::string> lines = printedLines();
    auto find = [&](const std::string& start) -> std::string {
        for (const std::string& l : lines)
            if (l.compare(0, start.size(), start) == 0) return l;
        ADD_FAILURE() << "no line " << start;
        return "";
    };
    EXPECT_EQ(find("  Age at start"), "  Age at start of plan: 40      Date: 03-01-1992");
    EXPECT_EQ(find("  Planned"), "  Planned retirement age: 65    Date: 03-01-2017");
    EXPECT_EQ(find("  Inflation rate"), "  Inflation rate applied to retirement plan:  4.00%");
    // Fund: source at 4, amount ending in 30, rate at 36 with "%" in 40, compounding from
    // 46, retirement value ending in 76.
    const std::string fund = find("    IRA");
    EXPECT_EQ(fund.substr(21, 10), "$10,000.00");
    EXPECT_EQ(fund.substr(36, 5), "8.00%");
    EXPECT_EQ(fund.substr(46, 14), " Monthly      ");
    EXPECT_EQ(fund.substr(67), "$73,401.76");
    EXPECT_EQ(find("    Life").substr(22), "$5,000.00");
    const std::string heading =
        "    Fund ID     Current Balance     Rate     Compounding     Retirement Value\r"
        "    _______     _______________     ____     ___________     ________________";
    EXPECT_EQ(find("    Fund ID     Current"), heading);
    EXPECT_EQ(find("    Interest rate on unused"),
              "    Interest rate on unused funds during retirement withdrawals:   7.00   %");
    EXPECT_EQ(find("      and increase"),
              "      and increase the monthly amount by:  4.00%  each year.");
    EXPECT_EQ(find("    at retirement"),
              "    at retirement to support your income for 20 years with a 4.00 %");
    const std::string need = find(" To realize");
    EXPECT_EQ(need.size(), 77u);
    EXPECT_EQ(need.substr(66), "$936,099.76");
}

// A plan with empty lists but one fund at 12.50 %, inflation 10 %, and more provided than
// needed: every entry printed, the "%" of the rates in their columns, a negative shortfall
// with solutions of 0.00.
TEST_F(Planner, SummaryOfEmptyListsAndASurplus) {
    retire::RetirementPlan& p = retire::retirementPlan();
    ASSERT_EQ(retire::ensureListEntries(p), 0);
    retire::FundEntry* fund = retire::appendFund(p.currentFunds);
    fund->amount = 1000;
    fund->rate = 12.5;
    fund->frequency = 1;
    p.inflationRate() = 10;
    p.method = retire::DepleteCapital;
    p.totalNeeded() = 100;
    p.additionalNeeded() = -900;
    mc.key('\r');  // the paper prompt
    ASSERT_EQ(retire::printPlanSummary(), 0);
    const std::vector<std::string> lines = printedLines();
    std::vector<std::string> annual, semiAnnual;
    for (const std::string& l : lines) {
        if (l.find(" Annual ") != std::string::npos) annual.push_back(l);
        if (l.find(" Semi-Annual ") != std::string::npos) semiAnnual.push_back(l);
    }
    // The empty first fund and the empty first deposit.
    ASSERT_EQ(annual.size(), 2u);
    EXPECT_EQ(annual[0],
              "                          $0.00     0.00%      Annual                   $0.00");
    ASSERT_EQ(semiAnnual.size(), 1u);
    EXPECT_EQ(semiAnnual[0].substr(35, 6), "12.50%");
    auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("                          $0.00")) << "the empty lump sum";
    EXPECT_TRUE(has("  Inflation rate applied to retirement plan:  10.00%"));
    EXPECT_TRUE(has("      and increase the monthly amount by:  10.00% each year."));
    EXPECT_TRUE(
        has(" You need a plan to accumulate an additional:                        -$900.00"));
    EXPECT_TRUE(
        has("   1) Deposit a single lump sum of:                                     $0.00"));
}

TEST_F(Planner, SummaryUnderlines) {
    EXPECT_EQ(retire::summaryUnderline("    Fund ID     Retirement Value"),
              "    _______     ________________");
    EXPECT_EQ(retire::summaryUnderline(" a b  c "), " ___  _ ");
}

TEST_F(Planner, RetirementDateAndAgesFollowEachOther) {
    // Age 40 gives 2017; the retirement date's year typed as 2020 gives age 68; then age 41
    // gives 2019.
    mc.text("40\r\r\r3-1-2020\r");
    for (int i = 0; i < 4; ++i) mc.ext(tui::KC_LEFT);
    mc.text("41\r").key(tui::KC_ESC);
    run();
    const retire::RetirementPlan& p = retire::retirementPlan();
    EXPECT_EQ(p.retirementAge(), 68);
    EXPECT_EQ(p.retirementDate.year, 2019);
    EXPECT_TRUE(shown.showed("Retirement Age: 68   3- 1-2020"));
    EXPECT_EQ(row(2, 45, 30), "Retirement Age: 68   3- 1-2019");
}

TEST_F(Planner, ARetirementBeforeTodayBeepsAndShowsWhatThePlanHolds) {
    // Retirement date 1990: rejected with a beep, and the page shows the plan as it now
    // stands (the retirement age 38 that follows the date); the moves after it do not beep
    // again. A retirement age of 70 then brings the years back in line.
    mc.text("40\r\r\r3-1-1990\r").ext(tui::KC_LEFT).ext(tui::KC_LEFT);
    mc.text("70\r").key(tui::KC_ESC);
    mc.resetCounters();
    run();
    std::string rejected;
    for (const std::string& screen : shown.screens)
        if (rejected.empty() && screen.find(" 3- 1-1990") != std::string::npos) rejected = screen;
    EXPECT_EQ(screenRow(rejected, 2).substr(45, 30), "Retirement Age: 38   3- 1-1990");
    EXPECT_EQ(mc.bells(), 1);
    EXPECT_EQ(row(2, 45, 30), "Retirement Age: 70   3- 1-2022");
    EXPECT_EQ(retire::retirementPlan().retirementDate.year, 2022);
}

// A refused retirement age, the planner left with Esc and entered again: page 1 is drawn
// with what the plan holds, not left blank.
TEST_F(Planner, EnteredAgainAfterARefusedAgeThePageIsDrawn) {
    mc.text("40\r\r60\r\r").ext(tui::KC_LEFT).ext(tui::KC_LEFT);
    mc.text("30\r").key(tui::KC_ESC);  // retirement at 30: the year 1982 is refused
    run();
    EXPECT_EQ(retire::retirementPlan().retirementAge(), 30);
    shown.screens.clear();
    tui::ClearScreen(0x07);
    mc.key(tui::KC_ESC);
    run();
    ASSERT_EQ(shown.screens.size(), 1u);
    const std::string& page = shown.screens[0];
    EXPECT_NE(screenRow(page, 0).find("[ Retirement Plan (page 1 of 2)]"), std::string::npos);
    EXPECT_EQ(screenRow(page, 2).substr(2, 17), "  Current Age: 40");
    EXPECT_EQ(screenRow(page, 2).substr(45, 30), "Retirement Age: 30   3- 1-1982");
    EXPECT_NE(screenRow(page, 23).find("F7-Read Plan"), std::string::npos);
}

TEST_F(Planner, ScrollMarkersShowEntriesOutsideTheWindow) {
    mc.text("\r\r\r\r\r\r");  // to the current funds
    for (const char* amount : {"1", "2", "3", "4"})
        mc.text(amount).key('\r').ext(tui::KC_DOWN).ext(tui::KC_LEFT);
    mc.key(tui::KC_ESC);
    run();
    const std::string screen = shown.screens.back();
    EXPECT_EQ(screenRow(screen, 5)[8], '\x18') << "entries above the window";
    EXPECT_EQ(screenRow(screen, 5)[9], ' ');
    EXPECT_EQ(trim(screenRow(screen, 6).substr(6, 2)), "3");
    EXPECT_EQ(trim(screenRow(screen, 8).substr(6, 2)), "5");
    EXPECT_EQ(tui::ListLength(retire::retirementPlan().currentFunds), 5);
}

TEST_F(Planner, EscInsideAListReturnsToTheMainMenu) {
    mc.text("\r\r\r\r\r\r").text("12").key(tui::KC_ESC).key(tui::KC_ESC);
    run();
    EXPECT_EQ(retire::currentPage(), retire::PAGE_LEAVING);
    EXPECT_EQ(retire::retirementPlan().firstFund()->amount, 0) << "Esc cancelled the entry";
}

TEST_F(Planner, F9AndF10WorkOnValueFieldsOnly) {
    // F9 inside a list does nothing; on a value field it opens page 2; Esc there goes
    // back to page 1, where F10 leaves the planner.
    mc.text("\r\r\r\r\r\r").ext(F9).ext(tui::KC_LEFT);
    mc.ext(F9);
    mc.key('\r').key('\r').key('\r').key('\r');  // the options as they stand
    mc.key(tui::KC_ESC).ext(F10);
    run();
    EXPECT_TRUE(shown.showed("[ Retirement Analysis (page 2 of 2)"));
    EXPECT_EQ(retire::currentPage(), retire::PAGE_LEAVING);

    // The plan-file keys are the planner's own while it runs.
    g_reads = 0;
    tui::SetFunctionKeyHandler(countRead, 6);
    mc.ext(F7).key(' ').key(tui::KC_ESC);  // no plan file: the note
    retire::runRetirementPlanner();
    EXPECT_EQ(g_reads, 0) << "the planner installs its own F7";
    EXPECT_TRUE(shown.showed(" No files found!  "));
    EXPECT_EQ(tui::GetFunctionKeyHandler(7), tui::DefaultFunctionKeyHandler);
    EXPECT_EQ(tui::GetFunctionKeyHandler(6), tui::DefaultFunctionKeyHandler);
}

// After the refusal the rate held before is back: Esc at the next entry keeps it and the
// dialogue goes on.
TEST_F(Planner, EscAfterARefusedRateOf0KeepsTheOldRate) {
    mc.ext(F9);
    mc.text("P");
    mc.text("0\r").key(' ');  // 0 refused
    mc.key(tui::KC_ESC);      // the rate held before stays
    mc.key('\r');             // the deposit rate kept
    mc.key(tui::KC_ESC).key(tui::KC_ESC);
    run();
    EXPECT_EQ(retire::retirementPlan().retirementRate(), 8);
    EXPECT_TRUE(shown.showed("A retirement rate of 0 cannot preserve capital"));
    const std::string page2 = lastScreenWith("F10 - Change Report Page options");
    EXPECT_EQ(screenRow(page2, 3).substr(63, 7), " 8.00 %");
}

TEST_F(Planner, PreservingCapitalRefusesARateOf0) {
    mc.ext(F9);
    mc.text("P");                         // the method: no duration is asked
    mc.text("0\r").key(' ').text("5\r");  // 0 refused (the box takes the blank)
    mc.key('\r');                         // the deposit rate kept
    mc.key(tui::KC_ESC).key(tui::KC_ESC);
    run();
    const retire::RetirementPlan& p = retire::retirementPlan();
    EXPECT_EQ(p.method, retire::PreserveCapital);
    EXPECT_EQ(p.retirementRate(), 5);
    EXPECT_TRUE(shown.showed("A retirement rate of 0 cannot preserve capital"));
    EXPECT_FALSE(shown.showed("[ Duration ]"));
    const std::string page2 = lastScreenWith("F10 - Change Report Page options");
    EXPECT_EQ(screenRow(page2, 2).substr(33, 10), "Perpetual ");
    // Nothing to save for: the plans are adequate (an income of 0).
    EXPECT_NE(screenRow(page2, 14).find("will be adequate"), std::string::npos);
}

// A rate wider than its cells (a plan file may bring one of three digits) reaches left of
// them; the narrower rate typed in its place leaves none of its characters behind.
TEST_F(Planner, ANarrowRateAfterAWideOneLeavesNoStaleCharacters) {
    retire::RetirementPlan& p = retire::retirementPlan();
    p.retirementRate() = 150;
    p.optionsChosen = 1;
    mc.ext(F9).ext(F10);
    mc.key('\r').key('\r');  // method and duration kept
    mc.text("5\r");          // the retirement rate
    mc.key('\r');            // the deposit rate kept
    mc.key(tui::KC_ESC).key(tui::KC_ESC);
    run();
    EXPECT_EQ(p.retirementRate(), 5);
    EXPECT_TRUE(shown.showed("retirement: 150.00 %"));
    int narrow = 0;
    for (const std::string& screen : shown.screens) {
        const std::string row = screenRow(screen, 3);
        if (row.find("5.00 %") == std::string::npos || row.find("150.00") != std::string::npos)
            continue;
        ++narrow;
        EXPECT_EQ(row.substr(50, 20), "retirement:   5.00 %");
    }
    EXPECT_GT(narrow, 0);
}

}  // namespace
