// A calculator run on its inputs: the values of its catalog entry's inputs in, a rejection
// or the figures by id and the table's rows out. Pure: no screen, no files, no clock.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog.h"
#include "finance/dates.h"
#include "model/cash_flows.h"
#include "model/compare.h"
#include "model/retirement.h"
#include "model/walk.h"

namespace catalog {

// One input's value.
struct InputValue {
    bool given = false;
    double number = 0;         // IN_MONEY, IN_RATE, IN_COUNT, IN_REAL (the default if not given)
    int choice = 0;            // IN_FREQUENCY (a finance::Frequency), IN_CHOICE (its index)
    finance::PlanDate date{};  // IN_DATE, complete
    std::string_view text;     // IN_TEXT: the text itself, which outlives the evaluation
    // IN_AMOUNTS, IN_DATED_AMOUNTS: the flows as read (the text is the list or the file
    // name), in storage that outlives the evaluation.
    std::span<const model::CashFlow> flows{};
};

// What a calculator is asked: its inputs' values, in the order of its entry's inputs, and
// the table wanted, if any.
struct Request {
    const Calculator* calculator = nullptr;
    std::span<const InputValue> values;
    std::optional<model::Sampling> table;
    // The retirement plan's: the plan its file holds, as the front end read it, and the
    // day to analyse it on.
    const model::PlanRecord* plan = nullptr;
    finance::PlanDate today{};

    // The value of the input of that id (an empty value for an id the entry lacks).
    const InputValue& value(std::string_view id) const;
    double number(std::string_view id) const { return value(id).number; }
    bool given(std::string_view id) const { return value(id).given; }
    int frequency() const;               // the frequency input's, monthly when not given
    model::FirstDate firstDate() const;  // the date input's, if given
};

// Why a calculator gives no figures: its inputs are refused (as the screen refuses them),
// or they do not make a question it answers (one value fits no field once another is
// known, too few or too many quantities given).
enum RejectionCode : int { REJECT_INPUTS = 1, REJECT_USAGE = 2 };

struct Rejection {
    RejectionCode code = REJECT_INPUTS;
    std::string text;  // one line, plain
};

// A result figure's value.
struct FigureValue {
    const Result* result = nullptr;  // the entry's figure
    double value = 0;
    std::vector<double> list = {};  // several values in place of one (every rate that solves)
    bool solved = false;            // the quantity asked for, where any of them could be
    // A deposit raised every year: the rise in percent a year, written after the figure.
    std::optional<double> yearlyRise = std::nullopt;
};

// A note's value: a fact in words, a date or a yearly rate in percent, which each front end
// writes as its own.
struct NoteValue {
    const Result* note = nullptr;  // the entry's note
    std::string text;
    std::optional<finance::PlanDate> date;
    std::optional<double> rate;
};

// A period table's rows as the walk yields them.
struct TableRows {
    const Table* columns = nullptr;
    model::ScheduleKind kind = model::SCHED_AMORTIZATION;  // its printed layout
    model::TableContext context;
    std::vector<model::Row> rows;
};

// The loan comparison chart's rows.
struct ChartRows {
    const Table* columns = nullptr;
    model::ComparisonInput input;
    std::vector<model::ComparisonRow> rows;
};

struct Evaluation {
    std::optional<Rejection> rejection;
    std::vector<FigureValue> figures;
    std::optional<TableRows> table;
    std::optional<ChartRows> chart;
    std::vector<NoteValue> notes = {};  // facts taken or derived, written with the inputs
};

// Runs the calculator of the request (one whose entry has an evaluate).
Evaluation evaluate(const Request& request);

// What a field of that size takes, e.g. "a number of at most 9 digits and 2 decimals, without
// a sign" or "a whole number of at most 2 digits".
std::string fieldText(FieldSize size);

// True when a field of that size could hold the (non-negative) value.
bool fitsField(double value, FieldSize size);

}  // namespace catalog
