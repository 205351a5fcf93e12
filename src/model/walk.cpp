#include "model/walk.h"

#include <algorithm>

#include "model/withdrawals.h"

namespace model {

namespace {

// The quantities of every kind are in column order; the subtotal is the interest, then
// (all but the single sum) the principal, withdrawal or deposit.
constexpr TableShape makeShape(std::array<ColumnSource, kMaxRowValues> sources, int columns,
                               int subtotals, SubtotalRule flowRule, bool depositDates) {
    TableShape t;
    t.columns = columns;
    t.quantity = {0, 1, 2, 3};
    t.source = sources;
    t.subtotals = subtotals;
    t.subtotalQuantity = {columns == 4 || subtotals == 2 ? 1 : 0, 0};
    t.subtotalRule = {SUB_CLOSING_IN_NEW_YEAR, flowRule};
    t.advanceBeforeFirst = depositDates;
    t.januaryOpensYearBefore = !depositDates;
    return t;
}

constexpr TableShape kAmortization = makeShape({}, 4, 2, SUB_CLOSING_IN_NEW_YEAR, false);
constexpr TableShape kWithdrawals = makeShape({}, 4, 2, SUB_CLOSING_IN_OLD_YEAR, false);
constexpr TableShape kLevelDeposits =
    makeShape({COL_GROUP_SUM, COL_GROUP_SUM, COL_PERIOD}, 3, 2, SUB_CLOSING_IN_OLD_YEAR, true);
constexpr TableShape kGradedDeposits =
    makeShape({COL_PERIOD, COL_GROUP_SUM, COL_PERIOD}, 3, 2, SUB_CLOSING_IN_OLD_YEAR, true);
constexpr TableShape kSingleSum = makeShape({COL_GROUP_SUM}, 3, 1, SUB_CLOSING_IN_NEW_YEAR, true);

const TableShape& shapeRef(const Schedule& s) {
    switch (s.kind) {
        case SCHED_WITHDRAWALS:
            return kWithdrawals;
        case SCHED_DEPOSITS:
            return s.grade > 0 ? kGradedDeposits : kLevelDeposits;
        case SCHED_SINGLE_SUM:
            return kSingleSum;
        default:
            return kAmortization;
    }
}

using Values = std::array<Money, kMaxRowValues>;

// The running figures of a table, one period at a time.
struct Stepper {
    explicit Stepper(const Schedule& s)
        : schedule(s),
          perYear(static_cast<unsigned>(finance::periodsPerYear(s.frequency))),
          payment(s.payment),
          balance(s.opening) {}

    void step(unsigned k, Values& out) {
        switch (schedule.kind) {
            case SCHED_AMORTIZATION: {
                const Money interest = roundedInterest(balance, schedule.i);
                const Money principal = payment - interest;
                balance -= principal;
                total += interest;
                out = {principal, interest, balance, total};
                break;
            }
            case SCHED_WITHDRAWALS: {
                const WithdrawalPeriod p = withdrawalPeriod(balance, schedule.i, payment);
                balance = p.balance;
                total += p.interest;
                out = {payment, p.interest, balance, total};
                break;
            }
            case SCHED_DEPOSITS: {
                const Money made = payment;
                balance += made;
                const Money interest = balance * schedule.i;
                balance += interest;
                deposits += made;
                total += interest;
                out = {made, interest, balance, 0.0};
                break;
            }
            case SCHED_SINGLE_SUM: {
                const Money interest = balance * schedule.i;
                balance += interest;
                total += interest;
                out = {interest, balance, total, 0.0};
                break;
            }
        }
        // A graded payment grows after every P-th period; the row shows the one in force.
        if (schedule.grade > 0 && k > 1 && k % perYear == 0)
            payment = finance::roundToCents(payment + payment * schedule.grade);
    }

    // The total row's values.
    Values totals() const {
        if (schedule.kind == SCHED_DEPOSITS) return {deposits, total, 0.0, 0.0};
        return {total, 0.0, 0.0, 0.0};
    }

    Schedule schedule;
    unsigned perYear;
    Money payment;
    Money balance;
    Money total = 0.0;     // interest so far
    Money deposits = 0.0;  // deposits so far
};

// The calendar-year sums of a dated table.
struct YearSums {
    int year = 0;
    std::array<Money, 2> sums{};
};

int countOf(int count, int most) {
    return std::clamp(count, 0, most);
}

// A quantity index that is safe to read a period's values with.
size_t quantityIndex(int quantity) {
    return static_cast<size_t>(std::clamp(quantity, 0, kMaxRowValues - 1));
}

// Adds period values to the year's sums; when the period reached a new calendar year,
// fills `closing` with the old year's subtotal and returns true.
bool addToYear(const TableShape& shape, YearSums& y, const Values& v, int newYear, Row& closing) {
    const int subtotals = countOf(shape.subtotals, 2);
    for (int j = 0; j < subtotals; ++j) y.sums[j] += v[quantityIndex(shape.subtotalQuantity[j])];
    if (newYear == y.year) return false;
    closing.kind = ROW_SUBTOTAL;
    closing.year = y.year;
    closing.valueCount = subtotals;
    for (int j = 0; j < subtotals; ++j) {
        const Money value = v[quantityIndex(shape.subtotalQuantity[j])];
        if (shape.subtotalRule[j] == SUB_CLOSING_IN_NEW_YEAR) {
            closing.values[j] = y.sums[j] - value;
            y.sums[j] = value;
        } else {
            closing.values[j] = y.sums[j];
            y.sums[j] = 0;
        }
    }
    y.year = newYear;
    return true;
}

// The label fields of the row of period k.
void labelRow(Row& row, const TableContext& ctx, unsigned k, const finance::PlanDate& date) {
    const auto p = static_cast<PeriodCount>(k - 1);
    const auto perYear = static_cast<PeriodCount>(finance::periodsPerYear(ctx.frequency));
    row.count = static_cast<PeriodCount>(k);
    row.year = p / perYear + 1;
    row.period = periodOfYear(ctx.frequency, p);
    if (ctx.dated) {
        row.dated = true;
        row.date = date;
        row.date.day = static_cast<int16_t>(
            std::min<int>(date.day, finance::daysInMonth(date.month, date.year)));
    }
}

}  // namespace

TableShape shapeOf(const Schedule& schedule) {
    return shapeRef(schedule);
}

TableContext tableContextOf(const Schedule& schedule, const FirstDate& first) {
    TableContext ctx;
    ctx.frequency = schedule.frequency;
    ctx.dated = first.has_value();
    if (first) ctx.first = *first;
    return ctx;
}

PeriodCount periodOfYear(int frequency, PeriodCount p) {
    switch (frequency) {
        case finance::FREQ_ANNUAL:
            return 12;
        case finance::FREQ_SEMI_ANNUAL:
            return static_cast<PeriodCount>(static_cast<PeriodCount>(6 * p) % 12 + 6);
        case finance::FREQ_QUARTERLY:
            return static_cast<PeriodCount>(static_cast<PeriodCount>(3 * p) % 12 + 3);
        case finance::FREQ_SEMI_MONTHLY:
            return static_cast<PeriodCount>((p / 2) % 12 + 1);
        case finance::FREQ_BI_WEEKLY:
            return static_cast<PeriodCount>(static_cast<PeriodCount>(2 * p) % 52 + 2);
        case finance::FREQ_WEEKLY:
            return static_cast<PeriodCount>(p % 52 + 1);
        default:  // Monthly
            return static_cast<PeriodCount>(p % 12 + 1);
    }
}

bool walkPeriods(const TableShape& shape, const TableContext& ctx, PeriodCount n, PeriodCount group,
                 PeriodStep step, void* stepData, RowVisitor visit, void* visitData) {
    if (group == 0) group = 1;
    const RowKind kind = group > 1 ? ROW_SAMPLE : ROW_PERIOD;
    const int columns = countOf(shape.columns, kMaxRowValues);
    std::array<size_t, kMaxRowValues> quantity{};
    for (int j = 0; j < columns; ++j) quantity[j] = quantityIndex(shape.quantity[j]);
    finance::PlanDate date = ctx.first;
    const int firstDay = date.day;
    YearSums year;
    year.year = date.year - (shape.januaryOpensYearBefore && date.month == 1 ? 1 : 0);

    Values groupSums{};
    for (unsigned k = 1; k <= n; ++k) {
        if (ctx.dated && (k > 1 || shape.advanceBeforeFirst))
            finance::advancePlanDate(ctx.frequency, date, static_cast<PeriodCount>(k), firstDay);
        Values v{};
        step(stepData, k, v);
        for (int j = 0; j < columns; ++j) groupSums[j] += v[quantity[j]];

        const bool last = k == n;
        if (k % group == 0 || last) {
            Row row;
            row.kind = kind;
            labelRow(row, ctx, k, date);
            row.last = last;
            row.valueCount = columns;
            for (int j = 0; j < columns; ++j)
                row.values[j] = shape.source[j] == COL_GROUP_SUM ? groupSums[j] : v[quantity[j]];
            groupSums = {};
            if (!visit(visitData, row)) return false;
        }
        // A new calendar year closes the old one, whether or not a row was written.
        Row closing;
        if (ctx.dated && addToYear(shape, year, v, date.year, closing)) {
            closing.count = static_cast<PeriodCount>(k);
            if (!visit(visitData, closing)) return false;
        }
    }

    if (!ctx.dated) return true;
    Row closing;
    closing.kind = ROW_SUBTOTAL;
    closing.count = n;
    closing.year = year.year;
    closing.last = true;
    closing.valueCount = countOf(shape.subtotals, 2);
    for (int j = 0; j < closing.valueCount; ++j) closing.values[j] = year.sums[j];
    return visit(visitData, closing);
}

bool walkTable(const Schedule& schedule, const TableContext& ctx, Sampling sampling,
               RowVisitor visit, void* data) {
    const auto group = static_cast<PeriodCount>(
        sampling == YEARLY_SAMPLES ? finance::periodsPerYear(ctx.frequency) : 1);
    Stepper stepper(schedule);
    auto step = [](void* s, unsigned k, Values& v) { static_cast<Stepper*>(s)->step(k, v); };
    const TableShape& shape = shapeRef(schedule);
    if (!walkPeriods(shape, ctx, schedule.n, group, step, &stepper, visit, data)) return false;
    if (schedule.kind != SCHED_DEPOSITS && schedule.kind != SCHED_SINGLE_SUM) return true;
    Row total;
    total.kind = ROW_TOTAL;
    total.count = schedule.n;
    total.valueCount = schedule.kind == SCHED_DEPOSITS ? 2 : 1;
    total.values = stepper.totals();
    return visit(data, total);
}

std::vector<Row> tableRows(const Schedule& schedule, const TableContext& ctx, Sampling sampling) {
    std::vector<Row> rows;
    walkTable(schedule, ctx, sampling, [&rows](const Row& row) {
        rows.push_back(row);
        return true;
    });
    return rows;
}

int lastPeriodYear(bool advanceBeforeFirst, int frequency, const finance::PlanDate& first,
                   PeriodCount n) {
    finance::PlanDate date = first;
    const int firstDay = date.day;
    for (unsigned k = advanceBeforeFirst ? 1 : 2; k <= n && date.year <= 9999; ++k)
        finance::advancePlanDate(frequency, date, static_cast<PeriodCount>(k), firstDay);
    return date.year;
}

bool datesTooLate(ScheduleKind kind, int frequency, const FirstDate& first, PeriodCount n) {
    const bool depositDates = kind == SCHED_DEPOSITS || kind == SCHED_SINGLE_SUM;
    return first.has_value() && lastPeriodYear(depositDates, frequency, *first, n) > 9999;
}

DepositTotals depositTotals(const Schedule& deposits) {
    Stepper stepper(deposits);
    Values v{};
    for (unsigned k = 1; k <= deposits.n; ++k) stepper.step(k, v);
    return DepositTotals{stepper.deposits, stepper.total, stepper.balance};
}

}  // namespace model
