// Each command-line calculator: its checked options into the model's input record, the
// model's result (or rejection) into a document of named figures and, when asked, the
// table the printed report would show.
#include <cassert>
#include <functional>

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

// The figure of that id of the calculator's catalog entry, worded with the frequency where
// the entry says so.
Figure figure(const ParsedCommand& c, std::string_view id, double value, std::string suffix = "") {
    const catalog::Result* r = c.def->result(id);
    assert(r && "a figure of the calculator's own entry");
    std::string label(r->label);
    const std::string frequency = finance::frequencyShortName(c.frequency);
    if (r->wording == catalog::WORDS_FREQUENCY_FIRST) label = frequency + " " + label;
    if (r->wording == catalog::WORDS_FREQUENCY_AFTER) suffix = "  " + frequency + suffix;
    return {label, r->id, value, r->kind, suffix};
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
    t.kind = s.kind;
    t.context = model::tableContextOf(s, firstDate(c));
    t.columns = c.def->table;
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
void addLoanTotals(Document& doc, const ParsedCommand& c, const model::LoanResult& r) {
    const model::LoanTotals t = model::loanTotals(r);
    doc.results.push_back(figure(c, "payments", double(t.payments)));
    doc.results.push_back(figure(c, "total_interest", t.totalInterest));
    doc.results.push_back(figure(c, "total_paid", t.totalPaid));
}

Computed loan(const ParsedCommand& c) {
    const Outcome<model::LoanResult> out = model::loanPayment(loanInput(c));
    if (!out.accepted()) return rejected(c, model::rejectionLines(out.rejection));
    const model::LoanResult& r = out.result;
    Document doc = documentFor(c);
    // The screen writes the frequency's name two cells after the payment.
    doc.results.push_back(figure(c, "payment", r.payment));
    const double extra = c.number("extra");
    if (extra <= 0) {
        addLoanTotals(doc, c, r);
        addTable(doc, c, model::scheduleOf(r));
        return done(std::move(doc));
    }
    const model::ExtraPaymentPlan plan = model::extraPaymentPlan(r, extra);
    doc.results.push_back(figure(c, "payments", double(plan.payments)));
    doc.results.push_back(figure(c, "last_payment", plan.lastPayment));
    doc.results.push_back(figure(c, "total_interest", plan.totalInterest));
    doc.results.push_back(figure(c, "interest_saved", plan.interestSaved));
    addTable(doc, c, plan.schedule, [&](const model::TableContext& ctx, model::Sampling s) {
        return model::extraPaymentRows(plan, ctx, s);
    });
    return done(std::move(doc));
}

Computed loanAmount(const ParsedCommand& c) {
    const auto out = model::loanAmount(loanInput(c));
    if (!out.accepted()) return rejected(c, model::rejectionLines(out.rejection));
    Document doc = documentFor(c);
    doc.results.push_back(figure(c, "loan_amount", out.result.amount));
    addLoanTotals(doc, c, out.result);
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
                  {figure(c, "deposit", r.deposit), figure(c, "total_deposits", r.totalDeposits),
                   figure(c, "interest_earned", r.interest)});
}

Computed gradedSavings(const ParsedCommand& c) {
    const auto out = model::gradedSavings(savingsInput(c));
    return finish(c, out, {figure(c, "deposit", out.result.deposit)});
}

Computed deposits(const ParsedCommand& c) {
    auto in = termInput<model::RegularDepositsInput>(c);
    in.deposit = c.number("deposit");
    in.start = firstDate(c);
    const auto out = model::regularDeposits(in);
    const auto& r = out.result;
    return finish(
        c, out,
        {figure(c, "future_value", r.futureValue), figure(c, "total_deposits", r.totalDeposits),
         figure(c, "interest_earned", r.interest)});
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
                  {figure(c, "present_value", out.result.presentValue),
                   figure(c, "total_interest", out.result.interest)});
}

Computed futureValue(const ParsedCommand& c) {
    const auto out = model::futureValueOfSum(singleSumInput(c));
    return finish(c, out,
                  {figure(c, "future_value", out.result.futureValue),
                   figure(c, "total_interest", out.result.interest)});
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
                  {figure(c, "present_value", out.result.presentValue),
                   figure(c, "total_withdrawals", out.result.total)});
}

Computed gradedWithdrawals(const ParsedCommand& c) {
    const auto out = model::gradedWithdrawals(withdrawalsInput(c, "withdrawal"));
    return finish(c, out, {figure(c, "present_value", out.result.presentValue)});
}

Computed withdrawalPlanner(const ParsedCommand& c) {
    const auto out = model::withdrawalPlanner(withdrawalsInput(c, "balance"));
    return finish(c, out,
                  {figure(c, "withdrawal", out.result.withdrawal),
                   figure(c, "total_withdrawals", out.result.total)});
}

// ---- The loan comparison chart ----------------------------------------------------------

// The increment field the chart asks for depends on what varies: whole years, a rate or an
// amount (catalog::kCompareIncrementFields).
Computed compare(const ParsedCommand& c) {
    model::ComparisonInput in;
    in.years = c.number("years");
    in.rate = c.number("rate");
    in.amount = c.number("amount");
    in.frequency = c.frequency;
    const int vary = c.value("vary").choice;
    in.varying = static_cast<model::ComparedInput>(vary);
    in.increment = c.number("increment");
    const catalog::FieldSize field = catalog::kCompareIncrementFields[vary];
    if (!fitsField(in.increment, field.digits, field.decimals))
        return usage(c, "--increment takes " + acceptedText(field) + " when --vary is " +
                            c.def->input("vary")->choices[static_cast<size_t>(vary)]);
    const model::Rejection why = model::comparisonRejection(in);
    if (why != model::REJ_NONE) return rejected(c, model::rejectionLines(why));
    Document doc = documentFor(c);
    doc.chart = ChartOutput{
        c.def->table, in, model::comparisonChart(in, 0, static_cast<unsigned>(c.number("count")))};
    return done(std::move(doc));
}

// ---- Time value -------------------------------------------------------------------------

// The five quantities are the entry's first five inputs and results, in the order of
// finance::TvmQuantity; the sixth result lists every rate that solves.
Computed tvm(const ParsedCommand& c) {
    finance::TvmProblem p;
    int missing = 0, unknown = 0;
    double* slots[] = {&p.values.n, &p.values.yearlyPercent, &p.values.pv, &p.values.pmt,
                       &p.values.fv};
    for (int q = 0; q < 5; ++q) {
        const OptionValue& v = c.values[static_cast<size_t>(q)];
        if (v.given)
            *slots[q] = v.number;
        else
            ++missing, unknown = q;
    }
    if (missing != 1)
        return usage(c,
                     "give four of --n, --rate, --pv, --pmt and --fv; the one left out is solved");
    p.unknown = static_cast<finance::TvmQuantity>(unknown);
    p.periodsPerYear = finance::periodsPerYear(c.frequency);
    p.due = c.given("due");
    const std::span<const catalog::Result> results = c.def->results;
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
        const catalog::Result& r = results[static_cast<size_t>(q)];
        doc.results.push_back(
            {std::string(r.label), r.id, solved[q], r.kind, q == unknown ? "  (solved)" : ""});
        // Several rates solve: all of them follow the one nearest 0.
        if (q == finance::TVM_RATE && s.rates.size() > 1) {
            const catalog::Result& all = results[5];
            doc.results.push_back({std::string(all.label), all.id, 0, all.kind, "", s.rates});
        }
    }
    return done(std::move(doc));
}

}  // namespace

Computed compute(const ParsedCommand& command) {
    switch (command.def->id) {
        case catalog::CALC_LOAN:
            return loan(command);
        case catalog::CALC_LOAN_AMOUNT:
            return loanAmount(command);
        case catalog::CALC_COMPARE:
            return compare(command);
        case catalog::CALC_SAVINGS:
            return savings(command);
        case catalog::CALC_GRADED_SAVINGS:
            return gradedSavings(command);
        case catalog::CALC_DEPOSITS:
            return deposits(command);
        case catalog::CALC_PRESENT_VALUE:
            return presentValue(command);
        case catalog::CALC_FUTURE_VALUE:
            return futureValue(command);
        case catalog::CALC_WITHDRAWALS:
            return withdrawals(command);
        case catalog::CALC_GRADED_WITHDRAWALS:
            return gradedWithdrawals(command);
        case catalog::CALC_WITHDRAWAL_PLANNER:
            return withdrawalPlanner(command);
        case catalog::CALC_RETIREMENT:
            return retirementResults(command);
        case catalog::CALC_TVM:
            return tvm(command);
    }
    return {std::nullopt, EXIT_USAGE, "valmor: no calculator " + std::string(command.def->name)};
}

}  // namespace cli
