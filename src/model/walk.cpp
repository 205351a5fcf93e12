#include "model/walk.h"

#include <algorithm>

namespace model {

namespace {

// Where a row's value comes from.
enum Source : uint8_t {
    PERIOD_VALUE = 0,  // the value of the period the row is written for
    GROUP_SUM = 1,     // the sum over the periods since the previous row
};

// To which calendar year the period that reaches a new year counts.
enum YearRule : uint8_t {
    IN_NEW_YEAR = 0,  // its interest was earned in the new year
    IN_OLD_YEAR = 1,  // a deposit made, or a withdrawal taken, in the old one
};

// The shape of a kind of table: its quantities per period (in column order), how a
// yearly sample shows each, the subtotal's quantities and rules, the total's quantities,
// and how its dates step.
struct Shape {
    int columns = 0;
    std::array<Source, kMaxRowValues> sources{};
    int subtotals = 0;
    std::array<int, 2> subtotalQuantity{};
    std::array<YearRule, 2> subtotalRule{};
    int totals = 0;  // the total row's values: the sums of the first `totals` flows
    bool advanceBeforeFirst = false;
    bool januaryOpensYearBefore = true;
};

constexpr Shape kAmortization{4, {}, 2, {1, 0}, {IN_NEW_YEAR, IN_NEW_YEAR}, 0, false, true};
constexpr Shape kWithdrawals{4, {}, 2, {1, 0}, {IN_NEW_YEAR, IN_OLD_YEAR}, 0, false, true};
constexpr Shape kLevelDeposits{
    3, {GROUP_SUM, GROUP_SUM, PERIOD_VALUE}, 2, {1, 0}, {IN_NEW_YEAR, IN_OLD_YEAR}, 2, true, false};
constexpr Shape kGradedDeposits{
    3,    {PERIOD_VALUE, GROUP_SUM, PERIOD_VALUE}, 2, {1, 0}, {IN_NEW_YEAR, IN_OLD_YEAR}, 2, true,
    false};
constexpr Shape kSingleSum{3, {GROUP_SUM}, 1, {0, 0}, {IN_NEW_YEAR, IN_NEW_YEAR}, 1, true, false};

const Shape& shapeOf(const Schedule& s) {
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

bool advancesBeforeFirst(ScheduleKind kind) {
    return kind == SCHED_DEPOSITS || kind == SCHED_SINGLE_SUM;
}

using Values = std::array<Money, kMaxRowValues>;

// The running figures of a table, one period at a time.
struct Stepper {
    explicit Stepper(const Schedule& s)
        : schedule(s),
          perYear(static_cast<unsigned>(finance::periodsPerYear(s.frequency))),
          payment(s.payment),
          balance(s.opening) {}

    // Interest rounded to cents, nothing below half a cent (loans and withdrawals).
    static Money centsInterest(Money interest) {
        return interest < 0.005 ? 0.0 : finance::roundToCents(interest);
    }

    void step(unsigned k, Values& out) {
        switch (schedule.kind) {
            case SCHED_AMORTIZATION: {
                const Money interest = centsInterest(schedule.i * balance);
                const Money principal = payment - interest;
                balance -= principal;
                total += interest;
                out = {principal, interest, balance, total};
                break;
            }
            case SCHED_WITHDRAWALS: {
                const Money interest = centsInterest(schedule.i * balance);
                balance = balance + interest - payment;
                total += interest;
                out = {payment, interest, balance, total};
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

// Adds period values to the year's sums; when the period reached a new calendar year,
// fills `closing` with the old year's subtotal and returns true.
bool addToYear(const Shape& shape, YearSums& y, const Values& v, int newYear, Row& closing) {
    for (int j = 0; j < shape.subtotals; ++j) y.sums[j] += v[shape.subtotalQuantity[j]];
    if (newYear == y.year) return false;
    closing.kind = ROW_SUBTOTAL;
    closing.year = y.year;
    closing.valueCount = shape.subtotals;
    for (int j = 0; j < shape.subtotals; ++j) {
        const Money value = v[shape.subtotalQuantity[j]];
        if (shape.subtotalRule[j] == IN_NEW_YEAR) {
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
        finance::setMonthAbbrev(row.date);
    }
}

}  // namespace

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

bool walkTable(const Schedule& schedule, const TableContext& ctx, Sampling sampling,
               RowVisitor visit, void* data) {
    const Shape& shape = shapeOf(schedule);
    const unsigned n = schedule.n;
    const unsigned group = sampling == YEARLY_SAMPLES
                               ? static_cast<unsigned>(finance::periodsPerYear(ctx.frequency))
                               : 1u;
    const RowKind kind = sampling == YEARLY_SAMPLES ? ROW_SAMPLE : ROW_PERIOD;
    Stepper stepper(schedule);
    finance::PlanDate date = ctx.first;
    const int firstDay = date.day;
    YearSums year;
    year.year = date.year - (shape.januaryOpensYearBefore && date.month == 1 ? 1 : 0);

    Values groupSums{};
    for (unsigned k = 1; k <= n; ++k) {
        if (ctx.dated && (k > 1 || shape.advanceBeforeFirst))
            finance::advancePlanDate(ctx.frequency, date, static_cast<PeriodCount>(k), firstDay);
        Values v{};
        stepper.step(k, v);
        for (int j = 0; j < shape.columns; ++j) groupSums[j] += v[j];

        const bool last = k == n;
        if (k % group == 0 || last) {
            Row row;
            row.kind = kind;
            labelRow(row, ctx, k, date);
            row.last = last;
            row.valueCount = shape.columns;
            for (int j = 0; j < shape.columns; ++j)
                row.values[j] = shape.sources[j] == GROUP_SUM ? groupSums[j] : v[j];
            groupSums = {};
            if (!visit(data, row)) return false;
        }
        // A new calendar year closes the old one, whether or not a row was written.
        Row closing;
        if (ctx.dated && addToYear(shape, year, v, date.year, closing)) {
            closing.count = static_cast<PeriodCount>(k);
            if (!visit(data, closing)) return false;
        }
    }

    if (ctx.dated) {
        Row closing;
        closing.kind = ROW_SUBTOTAL;
        closing.count = static_cast<PeriodCount>(n);
        closing.year = year.year;
        closing.last = true;
        closing.valueCount = shape.subtotals;
        for (int j = 0; j < shape.subtotals; ++j) closing.values[j] = year.sums[j];
        if (!visit(data, closing)) return false;
    }
    if (shape.totals > 0) {
        Row total;
        total.kind = ROW_TOTAL;
        total.count = static_cast<PeriodCount>(n);
        total.valueCount = shape.totals;
        total.values = stepper.totals();
        if (!visit(data, total)) return false;
    }
    return true;
}

std::vector<Row> tableRows(const Schedule& schedule, const TableContext& ctx, Sampling sampling) {
    std::vector<Row> rows;
    walkTable(schedule, ctx, sampling, [&rows](const Row& row) {
        rows.push_back(row);
        return true;
    });
    return rows;
}

int lastPeriodYear(ScheduleKind kind, int frequency, const finance::PlanDate& first,
                   PeriodCount n) {
    finance::PlanDate date = first;
    const int firstDay = date.day;
    for (unsigned k = advancesBeforeFirst(kind) ? 1 : 2; k <= n && date.year <= 9999; ++k)
        finance::advancePlanDate(frequency, date, static_cast<PeriodCount>(k), firstDay);
    return date.year;
}

bool datesTooLate(ScheduleKind kind, int frequency, const FirstDate& first, PeriodCount n) {
    return first.has_value() && lastPeriodYear(kind, frequency, *first, n) > 9999;
}

DepositTotals depositTotals(const Schedule& deposits) {
    Stepper stepper(deposits);
    Values v{};
    for (unsigned k = 1; k <= deposits.n; ++k) stepper.step(k, v);
    return DepositTotals{stepper.deposits, stepper.total, stepper.balance};
}

}  // namespace model
