// The calculators, each described once as constant data: its name and title, the inputs it
// takes, the result figures it gives and the columns of its table. The front ends read these
// descriptions: the command line builds its options, limits, help and data column names
// from them.
#pragma once

#include <span>
#include <string_view>

#include "catalog/fields.h"
#include "model/walk.h"

namespace catalog {

// What an input holds.
enum InputKind : int {
    IN_MONEY = 0,      // an amount: digits and decimals as its field takes them, no sign
    IN_RATE,           // a yearly rate in percent, as its field takes it, no sign
    IN_COUNT,          // a whole number of at most its field's digits
    IN_REAL,           // any real number, signed (time-value quantities)
    IN_FREQUENCY,      // annual ... weekly (a finance::Frequency)
    IN_CHOICE,         // one word of a list
    IN_DATE,           // YYYY-MM-DD, a real calendar date
    IN_FLAG,           // given or not
    IN_TEXT,           // a word as it stands (a file name): a plain word on the command line
    IN_DATED_AMOUNTS,  // a list of dated amounts (cash flows): a file of them, - for stdin
    IN_AMOUNTS,        // amounts one period apart, separated by commas (cash flows)
};

struct Input {
    std::string_view id;     // "amount": the option's name, the member in JSON
    std::string_view label;  // "Loan Amount", as the form labels it
    InputKind kind = IN_MONEY;
    FieldSize size{};  // IN_MONEY, IN_RATE, IN_COUNT
    bool required = false;
    double byDefault = 0;                    // when not required and not given
    std::string_view help;                   // one line for --help: what it is
    std::span<const char* const> choices{};  // IN_CHOICE, IN_FREQUENCY: the words accepted
};

// How a result figure is written.
enum ResultKind : int {
    RESULT_MONEY = 0,  // an amount, rounded to cents
    RESULT_COUNT,      // a whole number
    RESULT_PERCENT,    // a rate in percent, as solved
    RESULT_REAL,       // any other number, as solved
    RESULT_TEXT,       // a fact in words or a date (a plan's method, today's date)
};

// Where the frequency's short name goes in a figure's line ("Monthly Deposits",
// "Payments: $320.04  Monthly").
enum ResultWording : int { WORDS_PLAIN = 0, WORDS_FREQUENCY_FIRST, WORDS_FREQUENCY_AFTER };

struct Result {
    std::string_view id;     // "payment": its name in CSV headings' place and JSON
    std::string_view label;  // "Payments", as the screen words it
    ResultKind kind = RESULT_MONEY;
    ResultWording wording = WORDS_PLAIN;
};

// A table column: its name in JSON and its heading in CSV.
struct Column {
    std::string_view id;       // "amount_owed"
    std::string_view heading;  // "Amount Owed"
    int decimals = 2;          // money has 2; a factor more
};

// A table's money columns in the order of a row's values, and the columns a subtotal's and
// a total's values go to, in their order.
struct Table {
    std::span<const Column> columns;
    std::span<const std::string_view> subtotals;
    std::span<const std::string_view> totals;
};

// Whether a calculator writes a table: only when asked (--table), always (the comparison
// chart), or never.
enum TableUse : int { TABLE_NEVER = 0, TABLE_ASKED, TABLE_ALWAYS };

struct Evaluation;
struct Request;
struct ChartPlan;  // catalog/charts.h

struct Calculator {
    std::string_view name;     // "loan": the command's word
    std::string_view title;    // "Loan Amortization (compute payments)"
    std::string_view summary;  // what it computes, completing "Computes ..."
    std::string_view when;     // when its money moves
    std::string_view rate;     // how its rate is applied
    std::span<const Input> inputs;
    std::span<const Result> results;
    std::span<const Result> notes;  // facts it took or derived, written with the inputs
    TableUse tableUse = TABLE_NEVER;
    const Table* table = nullptr;  // the columns of its table
    // Runs it on its inputs (the retirement plan on the plan its file holds, which the front
    // end reads).
    Evaluation (*evaluate)(const Request&) = nullptr;
    // What --chart plots from its table's rows; null: no chart.
    const ChartPlan* chart = nullptr;

    // The input, result or note of that id, or null.
    const Input* input(std::string_view inputId) const;
    const Result* result(std::string_view resultId) const;
    const Result* note(std::string_view noteId) const;
    // True when it takes an input of that kind.
    bool takes(InputKind kind) const;
};

// Every calculator, in the order of the command line's lists.
std::span<const Calculator> calculators();
// The calculator of that name, or null.
const Calculator* findCalculator(std::string_view name);

// The words of the frequencies, in finance::Frequency order.
std::span<const char* const> frequencyWords();

// The column of table a row's value goes to (-1: none): a period row's values stand in
// column order, a subtotal's and a total's where their column ids say.
int valueColumn(const Table& table, model::RowKind row, int value);

}  // namespace catalog
