#include "retire/summary.h"

#include <cstdio>
#include <cstring>
#include <span>

#include "finance/dates.h"
#include "report/numtext.h"
#include "report/row_sink.h"
#include "report/sink.h"
#include "retire/plan.h"
#include "retire/planner.h"

namespace retire {

namespace {

constexpr int kLineWidth = 80;

// One printed line: 80 blanks, labels and numbers placed at the columns they print in.
struct Line {
    char text[kLineWidth + 1];

    Line() { clear(); }
    void clear() {
        std::memset(text, ' ', kLineWidth);
        text[kLineWidth] = '\0';
    }
    std::span<char> span() { return {text, kLineWidth}; }
    void put(int col, const char* s) {
        for (int i = 0; s[i] && col + i < kLineWidth; ++i) text[col + i] = s[i];
    }
    // A label from the line's start.
    void label(const char* s) { put(0, s); }
    // A money text whose last character is in column end.
    void money(int end, double x) { report::moneyIntoColumn(x, span(), end + 1); }
    // A number with the given decimals from column col, no separators.
    void number(int col, double x, int decimals) {
        report::labelNumber(x, span(), col, 2, decimals);
    }
    // A rate with two decimals from column col, "%" right after its last digit.
    void percent(int col, double rate) {
        number(col, rate, 2);
        put(col + static_cast<int>(report::fixedText(rate, 2).size()), "%");
    }
    void date(int col, const finance::PlanDate& d) {
        char buffer[finance::kShortDateLength + 1];
        finance::shortDateText(d, buffer);
        put(col, buffer);
    }
    // Sends the line without its trailing blanks; a "%" goes to the sink doubled so that
    // it prints as itself.
    void print(bool lineEnd = true) {
        int end = kLineWidth;
        while (end > 0 && text[end - 1] == ' ') --end;
        sendText(std::string(text, static_cast<size_t>(end)));
        if (lineEnd) report::reportNewline();
        clear();
    }
    static void sendText(const std::string& s) { report::reportLiteral(s.c_str()); }
};

void emptyLines(int n) {
    for (int i = 0; i < n; ++i) report::reportNewline();
}

// A column heading, then a carriage return alone and its underline over it.
void underlinedHeading(const char* heading) {
    report::reportText(heading);
    report::reportChar('\r');
    report::reportText(summaryUnderline(heading).c_str());
    report::reportNewline();
}

// A rate with two decimals from column 36 (35 from 10 up), and "%" in column 40.
void rateColumns(Line& line, double rate) {
    line.number(rate >= 10 ? 35 : 36, rate, 2);
    line.put(40, "%");
}

const char* compoundingName(int frequency) {
    const int count = tui::MenuEntryCount(kListCompoundingMenu);
    return kListCompoundingMenu.entries[frequency >= 0 && frequency < count ? frequency : 0].text;
}

// The entries of a plan's list as summary lines: the name from column 4, the amount ending
// in column 30 (29 for deposits); funds and deposits also the rate, the compounding from
// column 46 and the value at retirement ending in column 76.
class ListLinesSink final : public report::RecordSink<ListRow> {
  public:
    explicit ListLinesSink(Line& line) : line_(line) {}
    bool record(const ListRow& r) override {
        line_.put(4, r.source.c_str());
        line_.money(r.list == LIST_REGULAR_DEPOSITS ? 29 : 30, r.amount);
        if (r.list != LIST_LUMP_SUMS) {
            rateColumns(line_, r.rate);
            line_.put(46, compoundingName(r.frequency));
            line_.money(76, r.retirementValue);
        }
        line_.print();
        return true;
    }

  private:
    Line& line_;
};

void printList(Line& line, const std::vector<ListRow>& rows) {
    ListLinesSink sink(line);
    report::writeRecords<ListRow>(rows, sink);
}

// A rate of the analysis assumptions: from column 67 over the label's last blank, "%"
// after it by the rate's money width.
void assumptionLine(Line& line, const char* label, double rate) {
    line.label(label);
    line.number(67, rate, 2);
    line.put(67 + report::moneyWidth(rate), "%");
    line.print();
}

void resultLine(Line& line, const char* label, double x) {
    line.label(label);
    line.money(76, x);
    line.print();
}

void printSummaryBody() {
    RetirementPlan& plan = retirementPlan();
    PlanTotals& totals = planTotals();
    Line line;

    report::reportText(
        "----------------------------[ Retirement Plan Summary ]-------------------------");
    emptyLines(2);
    report::reportText("BASE INFORMATION\n");
    line.label("  Age at start of plan:         Date:  ");
    line.number(24, plan.currentAge(), 0);
    line.date(38, plan.today);
    line.print();
    line.label("  Planned retirement age:       Date:  ");
    line.number(26, plan.retirementAge(), 0);
    line.date(38, plan.retirementDate);
    line.print();
    line.label("  Current base retirement income:             ");
    line.money(45, plan.monthlyIncome());
    line.print();
    line.label("  Inflation rate applied to retirement plan:  ");
    line.percent(46, plan.inflationRate());
    line.print();
    emptyLines(2);

    report::reportText("CURRENT FUNDS and ACCUMULATION PLANS\n\n");
    report::reportText("  Current Funds:\n");
    underlinedHeading(
        "    Fund ID     Current Balance     Rate     Compounding     Retirement Value");
    valueCurrentFunds(plan, totals);
    printList(line, listRows(plan.firstFund(), LIST_CURRENT_FUNDS));
    emptyLines(3);

    report::reportText("  Future Lump Funds:\n");
    underlinedHeading("    Fund ID     Retirement Value");
    totalLumpSums(plan, totals);
    printList(line, listRows(plan.firstLumpSum()));
    emptyLines(3);

    report::reportText("  Current Regular Deposits:\n");
    report::reportText("                Regular           Interest   Frequency &     Future\n");
    underlinedHeading(
        "    Fund ID     Deposit Amount      Rate     Compounding     Retirement Value");
    valueRegularDeposits(plan, totals);
    printList(line, listRows(plan.firstDeposit(), LIST_REGULAR_DEPOSITS));
    emptyLines(3);

    report::reportText("RETIREMENT ANALYSIS\n\n");
    report::reportText("  Analysis assumptions-  \n");
    line.label("    Method of computation:  ");
    line.put(28, kMethodNames[plan.method]);
    line.print();
    line.label("    Duration of retirement income:  ");
    line.put(36, durationText(plan));
    line.print();
    assumptionLine(line, "    Interest rate on unused funds during retirement withdrawals:    ",
                   plan.retirementRate());
    assumptionLine(line, "    Interest rate on new deposits necessary to complete plan:       ",
                   plan.depositRate());
    emptyLines(1);

    report::reportText(" Considering your inflation factor, by the time you retire you will\n");
    resultLine(line, " need a monthly retirement income of:  ", plan.incomeAtRetirement());
    emptyLines(1);
    resultLine(line,
               " To realize your retirement plan, you will need a total of:  ", plan.totalNeeded());
    char explanation[128];
    std::snprintf(explanation, sizeof explanation, kMethodExplanations[plan.method][0],
                  static_cast<unsigned>(durationYears(plan)), plan.inflationRate());
    report::reportBlanks(3);
    Line::sendText(explanation);
    report::reportNewline();
    if (*kMethodExplanations[plan.method][1]) {
        report::reportBlanks(3);
        Line::sendText(kMethodExplanations[plan.method][1]);
        report::reportNewline();
    }
    emptyLines(1);
    resultLine(line, " Your current plans will provide:  ", totals.provided());
    emptyLines(1);
    resultLine(line, " You need a plan to accumulate an additional:  ", plan.additionalNeeded());
    report::reportText(" You could provide the additional funds in ONE of the following ways -\n");
    resultLine(line, "   1) Deposit a single lump sum of:  ", plan.lumpSumSolution());
    resultLine(line, "   2) Make level monthly deposits of:  ", plan.levelDepositSolution());
    resultLine(line, "   3) Make monthly deposits of:  ", plan.gradedDepositSolution());
    line.label("      and increase the monthly amount by:");
    line.percent(43, plan.inflationRate());
    line.put(50, "each year.");
    line.print();
}

}  // namespace

std::string summaryUnderline(const std::string& heading) {
    std::string out = heading;
    const size_t n = heading.size();
    for (size_t i = 0; i < n; ++i) {
        const bool blank = heading[i] == ' ';
        const bool single =
            blank && i > 0 && i + 1 < n && heading[i - 1] != ' ' && heading[i + 1] != ' ';
        if (!blank || single) out[i] = '_';
    }
    return out;
}

int printPlanSummary() {
    if (report::startPrintJob() != 0) return -1;
    printSummaryBody();
    report::finishReport();
    report::flushReport();
    return 0;
}

}  // namespace retire
