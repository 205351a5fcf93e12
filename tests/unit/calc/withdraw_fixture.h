// Withdrawal calculator tests: the calculator fixture with the three withdrawal input
// records back at their start (all zero), and helpers that fill them.
#pragma once

#include <string>
#include <vector>

#include "calc/calc_fixture.h"
#include "report/numtext.h"

namespace calctest {

class WithdrawTest : public CalcTest {
  protected:
    void SetUp() override {
        CalcTest::SetUp();
        resetAll();
        tui::ClearScreen(config::color(config::CLR_OUTPUT_BACKGROUND));
    }
    void TearDown() override {
        resetAll();
        CalcTest::TearDown();
    }
    static void resetAll() { resetCalculators(); }

    // The inputs of each calculator, in form order.
    static void setPlan(double years, double months, double rate, double withdrawal,
                        int frequency) {
        states().withdrawals.values = {
            years, months, rate, withdrawal, static_cast<double>(frequency), 0};
    }
    static void setGraded(double years, double months, double rate, double inflation,
                          double withdrawal, int frequency) {
        states().gradedWithdrawals.values = {
            years, months, rate, inflation, withdrawal, static_cast<double>(frequency), 0};
    }
    static void setPlanner(double years, double months, double rate, double amount, int frequency) {
        states().withdrawalPlanner.values = {
            years, months, rate, amount, static_cast<double>(frequency), 0};
    }
    static void setDate(finance::PlanDate& d, int year, int month, int day) {
        d.year = static_cast<int16_t>(year);
        d.month = static_cast<int16_t>(month);
        d.day = static_cast<int16_t>(day);
        finance::dateFromDayMonth(d);
    }

    // The first recorded screen that shows text, from index from on; -1 when none does.
    int firstScreenWith(const std::string& text, size_t from = 0) const {
        for (size_t i = from; i < shown.screens.size(); ++i)
            if (shown.screens[i].find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    int countScreensWith(const std::string& text) const {
        int n = 0;
        for (const std::string& s : shown.screens) n += s.find(text) != std::string::npos;
        return n;
    }
    using Words = std::vector<std::string>;
    // The table rows shown on rows 10 to 21 of a screen, as words; blank rows left out.
    static std::vector<Words> rowsOf(const std::string& screen) {
        std::vector<Words> rows;
        for (int r = 10; r <= 21; ++r) {
            Words w = tableRow(screen, r);
            if (!w.empty()) rows.push_back(w);
        }
        return rows;
    }
    // Every row of a screen table that paused after each page of 12 rows: the pages seen
    // at the pauses, then the lastPageRows rows written after the last pause, from the
    // screen at the end.
    std::vector<Words> allRows(size_t lastPageRows) const {
        std::vector<Words> rows;
        for (const std::string& s : shown.screens)
            if (s.find("Press any key to continue") != std::string::npos) {
                auto page = rowsOf(s);
                rows.insert(rows.end(), page.begin(), page.end());
            }
        auto last = rowsOf(screenNow());
        EXPECT_GE(last.size(), lastPageRows);
        if (last.size() < lastPageRows) return rows;
        rows.insert(rows.end(), last.end() - static_cast<long>(lastPageRows), last.end());
        return rows;
    }
    static double money(const std::string& text) {
        std::string digits;
        for (char c : text)
            if ((c >= '0' && c <= '9') || c == '.') digits += c;
        const double v = std::stod(digits);
        return text[0] == '-' ? -v : v;
    }
};

}  // namespace calctest
