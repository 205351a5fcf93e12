// What a calculator's model answers, in the one shape the driver reads: accepted or why
// not, the periods, the named figures the screen and the summary show, and the table to
// run. Each model's own result record is turned into it here, so that a description names
// its model and nothing more:
//
//   .model = [](const CalculatorInputs& in) { return computeWith(model::loanPayment, in); },
#pragma once

#include <array>

#include "finance/dates.h"
#include "finance/kernel.h"
#include "model/deposits.h"
#include "model/loan.h"
#include "model/model.h"
#include "model/single_sum.h"
#include "model/walk.h"
#include "model/withdrawals.h"

namespace calc {

// A figure of a computation.
enum Figure : int {
    FIG_PAYMENT = 0,        // the payment, the (first) deposit or the (first) withdrawal
    FIG_PRESENT_VALUE = 1,  // the loan amount, the present value or the starting balance
    FIG_FUTURE_VALUE = 2,   // the future value or the savings goal
    FIG_TOTAL = 3,          // the total of the deposits or withdrawals
    FIG_INTEREST = 4,       // the interest earned
    FIG_RATE = 5,           // the annual interest rate in percent
    FIG_GRADE = 6,          // the grading (inflation) rate in percent, as entered
    kFigureCount = 7,
};

// The form's inputs as the models take them.
struct CalculatorInputs {
    double years = 0.0;
    double months = 0.0;
    finance::Percent rate = 0.0;
    finance::Money amount = 0.0;
    finance::Money payment = 0.0;
    finance::Percent inflation = 0.0;
    int frequency = finance::FREQ_MONTHLY;
    model::FirstDate first;
};

struct Computation {
    model::Rejection rejection = model::REJ_NONE;
    model::Periods periods;  // also when rejected: the table frequency follows them
    std::array<finance::Money, kFigureCount> figures{};
    model::Schedule schedule;  // the table
    double years = 0.0;        // the term as entered
    double months = 0.0;
    bool accepted() const { return rejection == model::REJ_NONE; }
    finance::Money operator[](Figure f) const { return figures[static_cast<size_t>(f)]; }
};

using CalculatorModel = Computation (*)(const CalculatorInputs& in);

// The figures and table of each model's result.
Computation computationOf(const model::Outcome<model::LoanResult>& out);
Computation computationOf(const model::Outcome<model::SavingsGoalResult>& out);
Computation computationOf(const model::Outcome<model::RegularDepositsResult>& out);
Computation computationOf(const model::Outcome<model::SingleSumResult>& out);
Computation computationOf(const model::Outcome<model::WithdrawalsResult>& out);

// Each model's input record from the form's inputs.
void fromInputs(const CalculatorInputs& in, model::LoanInput& out);
void fromInputs(const CalculatorInputs& in, model::SavingsGoalInput& out);
void fromInputs(const CalculatorInputs& in, model::RegularDepositsInput& out);
void fromInputs(const CalculatorInputs& in, model::SingleSumInput& out);
void fromInputs(const CalculatorInputs& in, model::WithdrawalsInput& out);

// A model run on the form's inputs; the grading rate is the one entered.
template <class In, class Result>
Computation computeWith(model::Outcome<Result> (*compute)(const In&), const CalculatorInputs& in) {
    In input;
    fromInputs(in, input);
    Computation c = computationOf(compute(input));
    c.figures[FIG_GRADE] = in.inflation;
    return c;
}

}  // namespace calc
