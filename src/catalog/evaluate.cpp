// The calculators run on their inputs: each maps its entry's inputs to its model's input
// record, and the model's result (or rejection) to figures by id and, when asked, the rows
// of its table.
#include "catalog/evaluate.h"

#include <cassert>
#include <cmath>
#include <functional>

#include "catalog/evaluators.h"
#include "finance/frequency.h"
#include "finance/tvm.h"
#include "model/deposits.h"
#include "model/extra_payments.h"
#include "model/loan.h"
#include "model/single_sum.h"
#include "model/withdrawals.h"

namespace catalog {

// Finds the input's value by its id. It walks the entry's inputs and the request's values side by
// side, so each value sits at its input's index, and it stops at the shorter list. An unknown id
// gets a default-constructed value instead of a null, so callers can read `.given` or `.flows`
// without a check.
const InputValue& Request::value(std::string_view id) const {
    static constexpr InputValue kNone{};
    for (size_t i = 0; i < calculator->inputs.size() && i < values.size(); ++i)
        if (calculator->inputs[i].id == id) return values[i];
    return kNone;
}

// Gives the choice of the first frequency input that was given. When the entry has no such input,
// or it was not given, the calculator runs monthly.
int Request::frequency() const {
    for (size_t i = 0; i < calculator->inputs.size() && i < values.size(); ++i)
        if (calculator->inputs[i].kind == IN_FREQUENCY && values[i].given) return values[i].choice;
    return finance::FREQ_MONTHLY;
}

// Gives the date of the first date input that was given, else no first date. The loan, deposit and
// withdrawal records below all take their start from this.
model::FirstDate Request::firstDate() const {
    for (size_t i = 0; i < calculator->inputs.size() && i < values.size(); ++i)
        if (calculator->inputs[i].kind == IN_DATE && values[i].given) return values[i].date;
    return std::nullopt;
}

// Dispatches through the entry's function pointer. An entry whose `evaluate` is null must never be
// passed here.
Evaluation evaluate(const Request& request) {
    assert(request.calculator->evaluate);
    return request.calculator->evaluate(request);
}

// Words a field's limits for usage messages, e.g. digits 3, decimals 0 gives "a whole number of at
// most 3 digits".
std::string fieldText(FieldSize size) {
    if (size.decimals == 0)
        return "a whole number of at most " + std::to_string(size.digits) + " digits";
    return "a number of at most " + std::to_string(size.digits) + " digits and " +
           std::to_string(size.decimals) + " decimals, without a sign";
}

// `!(value >= 0)` refuses NaN as well as negatives. The bound is exclusive, so 3 digits allows up
// to 999.99….
bool fitsField(double value, FieldSize size) {
    if (!(value >= 0) || value >= std::pow(10.0, size.digits)) return false;
    // Scaling by 10^decimals must land within 1e-6 of a whole number, which tolerates binary
    // rounding. With 1 decimal, 2.5 gives 25 and fits; 2.55 gives 25.5 and does not.
    const double scaled = value * std::pow(10.0, size.decimals);
    return std::fabs(scaled - std::round(scaled)) < 1e-6;
}

namespace evaluators {

namespace {

using model::Outcome;

// Strips spaces only, from both ends; tabs and other blanks stay.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The message box lines of a model's rejection as one line.
Evaluation rejected(model::Rejection why) {
    std::string text;
    // The model's lines run until one that starts with '*'. Blank lines are skipped and the rest
    // are joined with single spaces into one message.
    for (const char* const* line = model::rejectionLines(why); **line != '*'; ++line) {
        const std::string_view t = trimmed(*line);
        if (t.empty()) continue;
        if (!text.empty()) text += ' ';
        text += t;
    }
    // A model refusal is REJECT_INPUTS, as opposed to the REJECT_USAGE of `usage` below.
    return {Rejection{REJECT_INPUTS, std::move(text)}, {}, {}, {}};
}

Evaluation usage(std::string text) {
    return {Rejection{REJECT_USAGE, std::move(text)}, {}, {}, {}};
}

// The figure of that id of the calculator's entry.
FigureValue figure(const Request& r, std::string_view id, double value) {
    // Looks up the entry's result descriptor by id, so each figure carries its label, kind and
    // wording.
    const Result* result = r.calculator->result(id);
    assert(result && "a figure of the calculator's own entry");
    return {result, value};
}

using RowSource =
    std::function<std::vector<model::Row>(const model::TableContext&, model::Sampling)>;

// Adds the table the request asks for, if any.
void addTable(Evaluation& e, const Request& r, const model::Schedule& s,
              const RowSource& rows = {}) {
    // Does nothing unless --table was asked. `r.table` holds the sampling that is passed on to the
    // row builder.
    if (!r.table) return;
    TableRows t;
    t.kind = s.kind;
    // The context (the first row's date, among others) comes from the schedule and the request's
    // first date, and it is built before the rows that use it.
    t.context = model::tableContextOf(s, r.firstDate());
    t.columns = r.calculator->table;
    // A caller's own row source replaces the schedule's default rows. The extra-payment loan uses
    // this.
    t.rows = rows ? rows(t.context, *r.table) : model::tableRows(s, t.context, *r.table);
    e.table = std::move(t);
}

template <class Result>
Evaluation finish(const Request& r, const Outcome<Result>& out, std::vector<FigureValue> figures) {
    // The caller built `figures` from `out.result` before this check; on a rejection they are
    // dropped and only the model's message is returned.
    if (!out.accepted()) return rejected(out.rejection);
    Evaluation e;
    e.figures = std::move(figures);
    addTable(e, r, model::scheduleOf(out.result));
    return e;
}

// An input record with the term, rate and frequency every calculator's form has.
template <class Input>
Input termInput(const Request& r) {
    // Every record this fills needs `years`, `months`, `rate` and `frequency` members.
    Input in;
    in.years = r.number("years");
    in.months = r.number("months");
    in.rate = r.number("rate");
    in.frequency = r.frequency();
    return in;
}

model::LoanInput loanInput(const Request& r) {
    auto in = termInput<model::LoanInput>(r);
    in.amount = r.number("amount");
    in.payment = r.number("payment");
    // The first payment date, when given, sets the dates of the loan's table.
    in.firstPayment = r.firstDate();
    return in;
}

// The figures of a loan's table without extra principal, worded as with it.
void addLoanTotals(Evaluation& e, const Request& r, const model::LoanResult& loan) {
    // The same figure ids as the extra-payment branch, so both ways read alike.
    const model::LoanTotals t = model::loanTotals(loan);
    e.figures.push_back(figure(r, "payments", double(t.payments)));
    e.figures.push_back(figure(r, "total_interest", t.totalInterest));
    e.figures.push_back(figure(r, "total_paid", t.totalPaid));
}

model::SavingsGoalInput savingsInput(const Request& r) {
    auto in = termInput<model::SavingsGoalInput>(r);
    in.goal = r.number("goal");
    in.inflation = r.number("inflation");
    in.start = r.firstDate();
    return in;
}

model::SingleSumInput singleSumInput(const Request& r) {
    auto in = termInput<model::SingleSumInput>(r);
    in.amount = r.number("amount");
    in.start = r.firstDate();
    return in;
}

// `amount` names the input that holds the sum: "withdrawal" for the withdrawal calculators,
// "balance" for the planner.
model::WithdrawalsInput withdrawalsInput(const Request& r, std::string_view amount) {
    auto in = termInput<model::WithdrawalsInput>(r);
    in.amount = r.number(amount);
    in.inflation = r.number("inflation");
    in.firstWithdrawal = r.firstDate();
    return in;
}

}  // namespace

// ---- Loans ------------------------------------------------------------------------------

Evaluation loan(const Request& r) {
    const Outcome<model::LoanResult> out = model::loanPayment(loanInput(r));
    if (!out.accepted()) return rejected(out.rejection);
    const model::LoanResult& loan = out.result;
    Evaluation e;
    e.figures.push_back(figure(r, "payment", loan.payment));
    const double extra = r.number("extra");
    // With no positive extra payment, the loan is reported from its own schedule. Otherwise the
    // figures and rows come from the extra-payment plan.
    if (extra <= 0) {
        addLoanTotals(e, r, loan);
        addTable(e, r, model::scheduleOf(loan));
        return e;
    }
    const model::ExtraPaymentPlan plan = model::extraPaymentPlan(loan, extra);
    e.figures.push_back(figure(r, "payments", double(plan.payments)));
    e.figures.push_back(figure(r, "last_payment", plan.lastPayment));
    e.figures.push_back(figure(r, "total_interest", plan.totalInterest));
    e.figures.push_back(figure(r, "interest_saved", plan.interestSaved));
    // The lambda holds `plan` by reference. This holds only because addTable calls the lambda
    // before returning.
    addTable(e, r, plan.schedule, [&](const model::TableContext& ctx, model::Sampling s) {
        return model::extraPaymentRows(plan, ctx, s);
    });
    return e;
}

Evaluation loanAmount(const Request& r) {
    const auto out = model::loanAmount(loanInput(r));
    if (!out.accepted()) return rejected(out.rejection);
    Evaluation e;
    e.figures.push_back(figure(r, "loan_amount", out.result.amount));
    addLoanTotals(e, r, out.result);
    addTable(e, r, model::scheduleOf(out.result));
    return e;
}

// ---- Deposits and single sums -------------------------------------------------------------

Evaluation savings(const Request& r) {
    // `out.result` is read before finish checks the outcome; finish discards these figures if the
    // model refused.
    const auto out = model::savingsGoal(savingsInput(r));
    const auto& s = out.result;
    return finish(r, out,
                  {figure(r, "deposit", s.deposit), figure(r, "total_deposits", s.totalDeposits),
                   figure(r, "interest_earned", s.interest)});
}

Evaluation gradedSavings(const Request& r) {
    const auto out = model::gradedSavings(savingsInput(r));
    return finish(r, out, {figure(r, "deposit", out.result.deposit)});
}

Evaluation deposits(const Request& r) {
    auto in = termInput<model::RegularDepositsInput>(r);
    in.deposit = r.number("deposit");
    in.start = r.firstDate();
    const auto out = model::regularDeposits(in);
    const auto& d = out.result;
    return finish(
        r, out,
        {figure(r, "future_value", d.futureValue), figure(r, "total_deposits", d.totalDeposits),
         figure(r, "interest_earned", d.interest)});
}

Evaluation presentValue(const Request& r) {
    const auto out = model::presentValueOfSum(singleSumInput(r));
    return finish(r, out,
                  {figure(r, "present_value", out.result.presentValue),
                   figure(r, "total_interest", out.result.interest)});
}

Evaluation futureValue(const Request& r) {
    const auto out = model::futureValueOfSum(singleSumInput(r));
    return finish(r, out,
                  {figure(r, "future_value", out.result.futureValue),
                   figure(r, "total_interest", out.result.interest)});
}

// ---- Withdrawals ------------------------------------------------------------------------

Evaluation withdrawals(const Request& r) {
    // The withdrawal calculators differ only in the model called and in which amount input feeds
    // it.
    const auto out = model::presentValueOfWithdrawals(withdrawalsInput(r, "withdrawal"));
    return finish(r, out,
                  {figure(r, "present_value", out.result.presentValue),
                   figure(r, "total_withdrawals", out.result.total)});
}

Evaluation gradedWithdrawals(const Request& r) {
    const auto out = model::gradedWithdrawals(withdrawalsInput(r, "withdrawal"));
    return finish(r, out, {figure(r, "present_value", out.result.presentValue)});
}

Evaluation withdrawalPlanner(const Request& r) {
    // The planner takes its amount from "balance" and solves for the withdrawal.
    const auto out = model::withdrawalPlanner(withdrawalsInput(r, "balance"));
    return finish(r, out,
                  {figure(r, "withdrawal", out.result.withdrawal),
                   figure(r, "total_withdrawals", out.result.total)});
}

// ---- The loan comparison chart ----------------------------------------------------------

Evaluation compare(const Request& r) {
    model::ComparisonInput in;
    in.years = r.number("years");
    in.rate = r.number("rate");
    in.amount = r.number("amount");
    in.frequency = r.frequency();
    // The chosen word's index serves both as the model's ComparedInput and as the index into
    // kCompareIncrementFields.
    const int vary = r.value("vary").choice;
    in.varying = static_cast<model::ComparedInput>(vary);
    in.increment = r.number("increment");
    // The increment field the chart asks for depends on what varies.
    const FieldSize field = kCompareIncrementFields[vary];
    // The increment is checked against the field for what varies. The message names the chosen
    // word, taken from the same index of the "vary" choices.
    if (!fitsField(in.increment, field))
        return usage("--increment takes " + fieldText(field) + " when --vary is " +
                     r.calculator->input("vary")->choices[static_cast<size_t>(vary)]);
    // The model's own checks run only after the increment has been found to fit its field.
    const model::Rejection why = model::comparisonRejection(in);
    if (why != model::REJ_NONE) return rejected(why);
    Evaluation e;
    e.chart = ChartRows{r.calculator->table, in,
                        model::comparisonChart(in, 0, static_cast<unsigned>(r.number("count")))};
    return e;
}

// ---- Time value -------------------------------------------------------------------------

// The five quantities are the entry's first five inputs and figures, in the order of
// finance::TvmQuantity; the sixth figure lists every rate that solves.
Evaluation tvm(const Request& r) {
    finance::TvmProblem p;
    int missing = 0, unknown = 0;
    // The slots map input index q to the problem's quantities in the same order: n, yearly rate,
    // pv, pmt, fv.
    double* slots[] = {&p.values.n, &p.values.yearlyPercent, &p.values.pv, &p.values.pmt,
                       &p.values.fv};
    for (int q = 0; q < 5; ++q) {
        const InputValue& v = r.values[static_cast<size_t>(q)];
        // Counts the quantities left out and remembers the last one. With n, rate, pv and fv
        // given, missing is 1 and unknown is 3 (pmt).
        if (v.given)
            *slots[q] = v.number;
        else
            ++missing, unknown = q;
    }
    // Zero or two or more left out cannot be solved, so this is a usage error and the model is
    // never called.
    if (missing != 1)
        return usage("give four of --n, --rate, --pv, --pmt and --fv; the one left out is solved");
    p.unknown = static_cast<finance::TvmQuantity>(unknown);
    p.periodsPerYear = finance::periodsPerYear(r.frequency());
    p.due = r.given("due");
    const finance::TvmSolution s = finance::solveTvm(p);
    // Out of range and no solution get different texts, each worded for the quantity being solved.
    if (s.outcome != finance::TVM_SOLVED)
        return {Rejection{REJECT_INPUTS, s.outcome == finance::TVM_OUT_OF_RANGE
                                             ? finance::tvmOutOfRangeText(p.unknown)
                                             : finance::tvmNoSolutionText(p.unknown)},
                {},
                {},
                {}};
    const std::span<const Result> results = r.calculator->results;
    const double solved[] = {s.values.n, s.values.yearlyPercent, s.values.pv, s.values.pmt,
                             s.values.fv};
    Evaluation e;
    for (int q = 0; q < 5; ++q) {
        // The fourth member marks the solved quantity among the five figures.
        e.figures.push_back({&results[static_cast<size_t>(q)], solved[q], {}, q == unknown});
        // Several rates solve: all of them follow the one nearest 0.
        if (q == finance::TVM_RATE && s.rates.size() > 1)
            e.figures.push_back({&results[5], 0, s.rates});
    }
    return e;
}

}  // namespace evaluators

}  // namespace catalog
