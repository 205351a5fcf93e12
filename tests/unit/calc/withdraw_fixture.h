// Withdrawal calculator tests: the calculator fixture with the three withdrawal input
// records back at their start (all zero), and helpers that fill them.
#pragma once

#include <string>
#include <vector>

#include "calc/calc_fixture.h"
#include "calc/graded_withdrawals.h"
#include "calc/withdrawal_planner.h"
#include "calc/withdrawals.h"
#include "report/numtext.h"

namespace calctest {

class WithdrawTest : public CalcTest {
  protected:
    void SetUp() override {
        CalcTest::SetUp();
        resetAll();
        tui::ClearScreen(setup::color(setup::CLR_OUTPUT_BACKGROUND));
    }
    void TearDown() override {
        resetAll();
        CalcTest::TearDown();
    }
    static void resetAll() {
        calc::resetWithdrawalPlanState();
        calc::resetGradedWithdrawalState();
        calc::resetWithdrawalPlannerState();
    }

    // The inputs of each calculator, in form order.
    static void setPlan(double years, double months, double rate, double withdrawal,
                        int frequency) {
        calc::withdrawalPlanState().input.values = {
            years, months, rate, withdrawal, static_cast<double>(frequency), 0};
    }
    static void setGraded(double years, double months, double rate, double inflation,
                          double withdrawal, int frequency) {
        calc::gradedWithdrawalState().input.values = {
            years, months, rate, inflation, withdrawal, static_cast<double>(frequency), 0};
    }
    static void setPlanner(double years, double months, double rate, double amount, int frequency) {
        calc::withdrawalPlannerState().input.values = {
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
    static double money(const std::string& text) {
        std::string digits;
        for (char c : text)
            if ((c >= '0' && c <= '9') || c == '.') digits += c;
        const double v = std::stod(digits);
        return text[0] == '-' ? -v : v;
    }
};

}  // namespace calctest
