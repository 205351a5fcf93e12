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

    // Each period's interest on the amount owed (rounded to cents) and the principal the
    // payment leaves after it.
    static void amortization(void* self, unsigned, Values& out) {
        Stepper& s = *static_cast<Stepper*>(self);
        const Money interest = roundedInterest(s.balance, s.schedule.i);
        const Money principal = s.payment - interest;
        s.balance -= principal;
        s.total += interest;
        out = {principal, interest, s.balance, s.total};
    }

    // The interest on the balance (rounded to cents), then one withdrawal out of it.
    static void withdrawals(void* self, unsigned k, Values& out) {
        Stepper& s = *static_cast<Stepper*>(self);
        const WithdrawalPeriod p = withdrawalPeriod(s.balance, s.schedule.i, s.payment);
        s.balance = p.balance;
        s.total += p.interest;
        out = {s.payment, p.interest, s.balance, s.total};
        s.raise(k);
    }

    // A deposit at the start of the period, then the period's interest on the balance.
    static void deposits(void* self, unsigned k, Values& out) {
        Stepper& s = *static_cast<Stepper*>(self);
        const Money made = s.payment;
        s.balance += made;
        const Money interest = s.balance * s.schedule.i;
        s.balance += interest;
        s.deposited += made;
        s.total += interest;
        out = {made, interest, s.balance, 0.0};
        s.raise(k);
    }

    // The period's interest on the balance, left in it.
    static void singleSum(void* self, unsigned, Values& out) {
        Stepper& s = *static_cast<Stepper*>(self);
        const Money interest = s.balance * s.schedule.i;
        s.balance += interest;
        s.total += interest;
        out = {interest, s.balance, s.total, 0.0};
    }

    static PeriodStep stepOf(ScheduleKind kind) {
        switch (kind) {
            case SCHED_WITHDRAWALS:
                return withdrawals;
            case SCHED_DEPOSITS:
                return deposits;
            case SCHED_SINGLE_SUM:
                return singleSum;
            default:
                return amortization;
        }
    }

    // A graded payment grows after every P-th period; the row shows the one in force.
    void raise(unsigned k) {
        if (schedule.grade > 0 && k > 1 && k % perYear == 0)
            payment = finance::roundToCents(payment + payment * schedule.grade);
    }

    // The total row's values.
    Values totals() const {
        if (schedule.kind == SCHED_DEPOSITS) return {deposited, total, 0.0, 0.0};
        return {total, 0.0, 0.0, 0.0};
    }

    Schedule schedule;
    unsigned perYear;
    Money payment;
    Money balance;
    Money total = 0.0;      // interest so far
    Money deposited = 0.0;  // deposits so far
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
void labelRow(Row& row, const TableContext& ctx, PeriodCount perYear, unsigned k,
              const finance::PlanDate& date) {
    const auto p = static_cast<PeriodCount>(k - 1);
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

namespace {

// One walk of periods: the shape's columns resolved once, the running group and year sums,
// the working date and the row record the period rows are written into.
class Walker {
  public:
    Walker(const TableShape& shape, const TableContext& ctx, PeriodCount group)
        : shape_(shape),
          ctx_(ctx),
          group_(group == 0 ? 1 : group),
          perYear_(static_cast<PeriodCount>(finance::periodsPerYear(ctx.frequency))),
          date_(ctx.first) {
        const int columns = countOf(shape.columns, kMaxRowValues);
        bool inOrder = true;
        for (int j = 0; j < columns; ++j) {
            quantity_[j] = quantityIndex(shape.quantity[j]);
            summed_ = summed_ || shape.source[j] == COL_GROUP_SUM;
            inOrder = inOrder && quantity_[j] == static_cast<size_t>(j);
        }
        // Columns that show their quantities in order and no sums take the period's values
        // as they are.
        asTheyAre_ = inOrder && !summed_;
        row_.kind = group_ > 1 ? ROW_SAMPLE : ROW_PERIOD;
        row_.valueCount = columns;
        year_.year = date_.year - (shape.januaryOpensYearBefore && date_.month == 1 ? 1 : 0);
    }

    // Period k of n: its date and values; its row when one is due; the subtotal of a
    // calendar year it closed.
    bool period(unsigned k, PeriodCount n, PeriodStep step, void* stepData, RowVisitor visit,
                void* visitData) {
        if (ctx_.dated && (k > 1 || shape_.advanceBeforeFirst))
            finance::advancePlanDate(ctx_.frequency, date_, static_cast<PeriodCount>(k),
                                     ctx_.first.day);
        Values v{};
        step(stepData, k, v);
        if (summed_)
            for (int j = 0; j < row_.valueCount; ++j) groupSums_[j] += v[quantity_[j]];
        if (k % group_ == 0 || k == n) {
            fillRow(k, k == n, v);
            if (!visit(visitData, row_)) return false;
        }
        if (!ctx_.dated) return true;
        // A new calendar year closes the old one, whether or not a row was written.
        Row closing;
        if (!addToYear(shape_, year_, v, date_.year, closing)) return true;
        closing.count = static_cast<PeriodCount>(k);
        return visit(visitData, closing);
    }

    // The last year's subtotal of a dated table, after the last period.
    Row closingSubtotal(PeriodCount n) const {
        Row closing;
        closing.kind = ROW_SUBTOTAL;
        closing.count = n;
        closing.year = year_.year;
        closing.last = true;
        closing.valueCount = countOf(shape_.subtotals, 2);
        for (int j = 0; j < closing.valueCount; ++j) closing.values[j] = year_.sums[j];
        return closing;
    }

  private:
    void fillRow(unsigned k, bool last, const Values& v) {
        labelRow(row_, ctx_, perYear_, k, date_);
        row_.last = last;
        if (asTheyAre_) {
            row_.values = v;
            return;
        }
        for (int j = 0; j < row_.valueCount; ++j)
            row_.values[j] = shape_.source[j] == COL_GROUP_SUM ? groupSums_[j] : v[quantity_[j]];
        groupSums_ = {};
    }

    const TableShape& shape_;
    const TableContext& ctx_;
    PeriodCount group_;
    PeriodCount perYear_;
    finance::PlanDate date_;
    std::array<size_t, kMaxRowValues> quantity_{};
    bool summed_ = false;
    bool asTheyAre_ = false;
    Values groupSums_{};
    YearSums year_;
    Row row_;
};

}  // namespace

bool walkPeriods(const TableShape& shape, const TableContext& ctx, PeriodCount n, PeriodCount group,
                 PeriodStep step, void* stepData, RowVisitor visit, void* visitData) {
    Walker walker(shape, ctx, group);
    for (unsigned k = 1; k <= n; ++k)
        if (!walker.period(k, n, step, stepData, visit, visitData)) return false;
    if (!ctx.dated) return true;
    const Row closing = walker.closingSubtotal(n);
    return visit(visitData, closing);
}

bool walkTable(const Schedule& schedule, const TableContext& ctx, Sampling sampling,
               RowVisitor visit, void* data) {
    const auto group = static_cast<PeriodCount>(
        sampling == YEARLY_SAMPLES ? finance::periodsPerYear(ctx.frequency) : 1);
    Stepper stepper(schedule);
    const PeriodStep step = Stepper::stepOf(schedule.kind);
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
    const PeriodStep step = Stepper::stepOf(deposits.kind);
    Values v{};
    for (unsigned k = 1; k <= deposits.n; ++k) step(&stepper, k, v);
    return DepositTotals{stepper.deposited, stepper.total, stepper.balance};
}

}  // namespace model
