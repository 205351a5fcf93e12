// Each command-line calculator: its checked options into the model's input record, the
// model's result (or rejection) into a document of named figures and, when asked, the
// table the printed report would show.
#include <cstring>
#include <functional>

#include "calc/table_views.h"
#include "cli/document.h"
#include "cli/retirement.h"
#include "finance/frequency.h"
#include "finance/tvm.h"
#include "model/deposits.h"
#include "model/extra_payments.h"
#include "model/loan.h"
#include "model/single_sum.h"
#include "model/withdrawals.h"

namespace cli {

namespace {

using model::Outcome;

std::string trimmed(const char* line) {
    std::string_view s = line;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

// The message box lines of a rejection as one line.
Computed rejected(const ParsedCommand& c, const char* const* lines) {
    std::string text;
    for (const char* const* line = lines; **line != '*'; ++line) {
        const std::string t = trimmed(*line);
        if (t.empty()) continue;
        if (!text.empty()) text += ' ';
        text += t;
    }
    return {std::nullopt, EXIT_REJECTED, messagePrefix(*c.def) + text};
}

Computed usage(const ParsedCommand& c, const std::string& text) {
    return {std::nullopt, EXIT_USAGE, messagePrefix(*c.def) + text};
}

Computed done(Document doc) {
    return {std::move(doc), EXIT_DONE, ""};
}

Document documentFor(const ParsedCommand& c) {
    Document doc;
    doc.calculator = c.def->name;
    return doc;
}

model::FirstDate firstDate(const ParsedCommand& c) {
    return c.start ? model::FirstDate(*c.start) : std::nullopt;
}

// ---- Tables -----------------------------------------------------------------------------

using RowSource =
    std::function<std::vector<model::Row>(const model::TableContext&, model::Sampling)>;

// Adds the table the command asks for (none, every period, yearly samples).
void addTable(Document& doc, const ParsedCommand& c, const model::Schedule& s,
              const RowSource& rows = {}) {
    if (c.table == TABLE_NONE) return;
    const model::Sampling sampling =
        c.table == TABLE_YEARLY ? model::YEARLY_SAMPLES : model::EVERY_PERIOD;
    TableOutput t;
    const report::TableLayout& layout = calc::tableViewOf(s.kind).layout;
    t.kind = s.kind;
    t.context = model::tableContextOf(s, firstDate(c));
    t.columns.money = report::headingColumns(layout.heading);
    t.columns.subtotal = report::subtotalNames(layout.subtotalTemplate);
    t.columns.total = t.columns.money;  // totals sum the first columns, in their order
    t.rows = rows ? rows(t.context, sampling) : model::tableRows(s, t.context, sampling);
    doc.table = std::move(t);
}

template <class Result>
Computed finish(const ParsedCommand& c, const Outcome<Result>& out, std::vector<Figure> figures) {
    if (!out.accepted()) return rejected(c, model::rejectionLines(out.rejection));
    Document doc = documentFor(c);
    doc.results = std::move(figures);
    addTable(doc, c, model::scheduleOf(out.result));
    return done(std::move(doc));
}

std::string depositsLabel(int frequency) {
    return std::string(finance::frequencyShortName(frequency)) + " Deposits";
}

// An input record with the term, rate and frequency every calculator's form has.
template <class Input>
Input termInput(const ParsedCommand& c) {
    Input in;
    in.years = c.number("years");
    in.months = c.number("months");
    in.rate = c.number("rate");
    in.frequency = c.frequency;
    return in;
}

// ---- Loans ------------------------------------------------------------------------------

model::LoanInput loanInput(const ParsedCommand& c) {
    auto in = termInput<model::LoanInput>(c);
    in.amount = c.number("amount");
    in.payment = c.number("payment");
    in.firstPayment = firstDate(c);
    return in;
}

// The figures of a loan's table without extra principal, worded as with it.
void addLoanTotals(Document& doc, const model::LoanResult& r) {
    const model::LoanTotals t = model::loanTotals(r);
    doc.results.push_back({"Number of payments", "payments", double(t.payments), FIG_COUNT, ""});
    doc.results.push_back({"Total interest", "total_interest", t.totalInterest, FIG_MONEY, ""});
    doc.results.push_back({"Total paid", "total_paid", t.totalPaid, FIG_MONEY, ""});
}

Computed loan(const ParsedCommand& c) {
    const Outcome<model::LoanResult> out = model::loanPayment(loanInput(c));
    if (!out.accepted()) return rejected(c, model::rejectionLines(out.rejection));
    const model::LoanResult& r = out.result;
    Document doc = documentFor(c);
    // The screen writes the frequency's name two cells after the payment.
    doc.results.push_back({"Payments", "payment", r.payment, FIG_MONEY,
                           std::string("  ") + finance::frequencyShortName(r.periods.frequency)});
    const double extra = c.number("extra");
    if (extra <= 0) {
        addLoanTotals(doc, r);
        addTable(doc, c, model::scheduleOf(r));
        return done(std::move(doc));
    }
    const model::ExtraPaymentPlan plan = model::extraPaymentPlan(r, extra);
    doc.results.push_back({"Number of payments", "payments", double(plan.payments), FIG_COUNT, ""});
    doc.results.push_back({"Last payment", "last_payment", plan.lastPayment, FIG_MONEY, ""});
    doc.results.push_back({"Total interest", "total_interest", plan.totalInterest, FIG_MONEY, ""});
    doc.results.push_back({"Interest saved", "interest_saved", plan.interestSaved, FIG_MONEY, ""});
    addTable(doc, c, plan.schedule, [&](const model::TableContext& ctx, model::Sampling s) {
        return model::extraPaymentRows(plan, ctx, s);
    });
    return done(std::move(doc));
}

Computed loanAmount(const ParsedCommand& c) {
    const auto out = model::loanAmount(loanInput(c));
    if (!out.accepted()) return rejected(c, model::rejectionLines(out.rejection));
    Document doc = documentFor(c);
    doc.results.push_back({"Loan Amount", "loan_amount", out.result.amount, FIG_MONEY, ""});
    addLoanTotals(doc, out.result);
    addTable(doc, c, model::scheduleOf(out.result));
    return done(std::move(doc));
}

// ---- Deposits and single sums -------------------------------------------------------------

model::SavingsGoalInput savingsInput(const ParsedCommand& c) {
    auto in = termInput<model::SavingsGoalInput>(c);
    in.goal = c.number("goal");
    in.inflation = c.number("inflation");
    in.start = firstDate(c);
    return in;
}

Computed savings(const ParsedCommand& c) {
    const auto out = model::savingsGoal(savingsInput(c));
    const auto& r = out.result;
    return finish(c, out,
                  {{depositsLabel(c.frequency), "deposit", r.deposit, FIG_MONEY, ""},
                   {"Total of Deposits", "total_deposits", r.totalDeposits, FIG_MONEY, ""},
                   {"Interest Earned", "interest_earned", r.interest, FIG_MONEY, ""}});
}

Computed gradedSavings(const ParsedCommand& c) {
    const auto out = model::gradedSavings(savingsInput(c));
    return finish(c, out,
                  {{depositsLabel(c.frequency), "deposit", out.result.deposit, FIG_MONEY, ""}});
}

Computed deposits(const ParsedCommand& c) {
    auto in = termInput<model::RegularDepositsInput>(c);
    in.deposit = c.number("deposit");
    in.start = firstDate(c);
    const auto out = model::regularDeposits(in);
    const auto& r = out.result;
    return finish(c, out,
                  {{"Future Value", "future_value", r.futureValue, FIG_MONEY, ""},
                   {"Total of Deposits", "total_deposits", r.totalDeposits, FIG_MONEY, ""},
                   {"Interest Earned", "interest_earned", r.interest, FIG_MONEY, ""}});
}

model::SingleSumInput singleSumInput(const ParsedCommand& c) {
    auto in = termInput<model::SingleSumInput>(c);
    in.amount = c.number("amount");
    in.start = firstDate(c);
    return in;
}

Computed presentValue(const ParsedCommand& c) {
    const auto out = model::presentValueOfSum(singleSumInput(c));
    return finish(c, out,
                  {{"Present Value", "present_value", out.result.presentValue, FIG_MONEY, ""},
                   {"Total Interest", "total_interest", out.result.interest, FIG_MONEY, ""}});
}

Computed futureValue(const ParsedCommand& c) {
    const auto out = model::futureValueOfSum(singleSumInput(c));
    return finish(c, out,
                  {{"Future Value", "future_value", out.result.futureValue, FIG_MONEY, ""},
                   {"Total Interest", "total_interest", out.result.interest, FIG_MONEY, ""}});
}

// ---- Withdrawals ------------------------------------------------------------------------

model::WithdrawalsInput withdrawalsInput(const ParsedCommand& c, const char* amount) {
    auto in = termInput<model::WithdrawalsInput>(c);
    in.amount = c.number(amount);
    in.inflation = c.number("inflation");
    in.firstWithdrawal = firstDate(c);
    return in;
}

Computed withdrawals(const ParsedCommand& c) {
    const auto out = model::presentValueOfWithdrawals(withdrawalsInput(c, "withdrawal"));
    return finish(c, out,
                  {{"Present Value is", "present_value", out.result.presentValue, FIG_MONEY, ""},
                   {"Total withdrawals", "total_withdrawals", out.result.total, FIG_MONEY, ""}});
}

Computed gradedWithdrawals(const ParsedCommand& c) {
    const auto out = model::gradedWithdrawals(withdrawalsInput(c, "withdrawal"));
    return finish(c, out,
                  {{"Present Value is", "present_value", out.result.presentValue, FIG_MONEY, ""}});
}

Computed withdrawalPlanner(const ParsedCommand& c) {
    const auto out = model::withdrawalPlanner(withdrawalsInput(c, "balance"));
    return finish(c, out,
                  {{"Withdrawal Amount", "withdrawal", out.result.withdrawal, FIG_MONEY, ""},
                   {"Total withdrawals", "total_withdrawals", out.result.total, FIG_MONEY, ""}});
}

// ---- The loan comparison chart ----------------------------------------------------------

// The increment field the chart asks for depends on what varies: whole years (2 digits),
// a rate (2 digits, 2 decimals) or an amount (5 digits, 2 decimals).
constexpr int kIncrementDigits[] = {2, 2, 5};
constexpr int kIncrementDecimals[] = {0, 2, 2};

Computed compare(const ParsedCommand& c) {
    model::ComparisonInput in;
    in.years = c.number("years");
    in.rate = c.number("rate");
    in.amount = c.number("amount");
    in.frequency = c.frequency;
    const int vary = c.value("vary").choice;
    in.varying = static_cast<model::ComparedInput>(vary);
    in.increment = c.number("increment");
    if (!fitsField(in.increment, kIncrementDigits[vary], kIncrementDecimals[vary])) {
        OptionDef field;
        field.digits = kIncrementDigits[vary];
        field.decimals = kIncrementDecimals[vary];
        return usage(c, "--increment takes " + acceptedText(field) + " when --vary is " +
                            c.def->options[3].choices[vary]);
    }
    const model::Rejection why = model::comparisonRejection(in);
    if (why != model::REJ_NONE) return rejected(c, model::rejectionLines(why));
    Document doc = documentFor(c);
    doc.chart =
        ChartOutput{in, model::comparisonChart(in, 0, static_cast<unsigned>(c.number("count")))};
    return done(std::move(doc));
}

// ---- Time value -------------------------------------------------------------------------

constexpr const char* kTvmNames[] = {"n", "rate", "pv", "pmt", "fv"};
constexpr const char* kTvmLabels[] = {"Periods (n)", "Yearly rate % (rate)", "Present value (pv)",
                                      "Payment (pmt)", "Future value (fv)"};

Computed tvm(const ParsedCommand& c) {
    finance::TvmProblem p;
    int missing = 0, unknown = 0;
    double* slots[] = {&p.values.n, &p.values.yearlyPercent, &p.values.pv, &p.values.pmt,
                       &p.values.fv};
    for (int q = 0; q < 5; ++q) {
        if (c.given(kTvmNames[q]))
            *slots[q] = c.number(kTvmNames[q]);
        else
            ++missing, unknown = q;
    }
    if (missing != 1)
        return usage(c,
                     "give four of --n, --rate, --pv, --pmt and --fv; the one left out is solved");
    p.unknown = static_cast<finance::TvmQuantity>(unknown);
    p.periodsPerYear = finance::periodsPerYear(c.frequency);
    p.due = c.given("due");
    const finance::TvmSolution s = finance::solveTvm(p);
    if (s.outcome != finance::TVM_SOLVED)
        return {std::nullopt, EXIT_REJECTED,
                messagePrefix(*c.def) + (s.outcome == finance::TVM_OUT_OF_RANGE
                                             ? finance::tvmOutOfRangeText(p.unknown)
                                             : finance::tvmNoSolutionText(p.unknown))};
    Document doc = documentFor(c);
    const double solved[] = {s.values.n, s.values.yearlyPercent, s.values.pv, s.values.pmt,
                             s.values.fv};
    for (int q = 0; q < 5; ++q) {
        doc.results.push_back({kTvmLabels[q], kTvmNames[q], solved[q],
                               q == finance::TVM_RATE ? FIG_PERCENT : FIG_REAL,
                               q == unknown ? "  (solved)" : ""});
        // Several rates solve: all of them follow the one nearest 0.
        if (q == finance::TVM_RATE && s.rates.size() > 1)
            doc.results.push_back(
                {"Yearly rates % that solve (rates)", "rates", 0, FIG_PERCENT, "", s.rates});
    }
    return done(std::move(doc));
}

struct Runner {
    const char* name;
    Computed (*run)(const ParsedCommand&);
};

constexpr Runner kRunners[] = {
    {"loan", loan},
    {"loan-amount", loanAmount},
    {"compare", compare},
    {"savings", savings},
    {"graded-savings", gradedSavings},
    {"deposits", deposits},
    {"present-value", presentValue},
    {"future-value", futureValue},
    {"withdrawals", withdrawals},
    {"graded-withdrawals", gradedWithdrawals},
    {"withdrawal-planner", withdrawalPlanner},
    {"retirement", retirementResults},
    {"tvm", tvm},
};

}  // namespace

Computed compute(const ParsedCommand& command) {
    for (const Runner& r : kRunners)
        if (std::strcmp(r.name, command.def->name) == 0) return r.run(command);
    return {std::nullopt, EXIT_USAGE, std::string("valmor: no calculator ") + command.def->name};
}

}  // namespace cli
