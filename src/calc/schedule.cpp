#include "calc/schedule.h"

#include <algorithm>

#include "finance/frequency.h"
#include "report/sink.h"

namespace calc {

namespace {

using finance::Money;
using finance::PeriodCount;

size_t countOf(int count, int most) {
    return static_cast<size_t>(std::clamp(count, 0, most));
}

// A quantity index that is safe to read SchedulePeriod::values with.
size_t quantityIndex(int quantity) {
    return static_cast<size_t>(std::clamp(quantity, 0, kMaxScheduleColumns - 1));
}

// The subtotal line of `year` with the amounts as the year closes.
report::YearSubtotalLine subtotalOf(const ScheduleSubtotal& s, int year,
                                    const std::array<Money, 2>& amounts) {
    report::YearSubtotalLine line;
    line.templateText = s.templateText;
    line.year = year;
    line.count = static_cast<int>(countOf(s.count, 2));
    line.amounts = amounts;
    for (size_t i = 0; i < countOf(s.count, 2); ++i) {
        line.screenEnds[i] = s.amounts[i].screenEnd;
        line.lineEnds[i] = s.amounts[i].lineEnd;
    }
    return line;
}

}  // namespace

void writeMoneyRow(TablePager& pager, const report::TableContext& ctx, unsigned k,
                   std::span<const int> ends, std::span<const Money> amounts) {
    report::TableLine line;
    report::fillMoneyRow(ctx, line, static_cast<PeriodCount>(k - 1), ends, amounts);
    writeTableRow(pager, line);
}

int lastPeriodYear(const ScheduleDef& def, int frequency, const finance::PlanDate& first,
                   PeriodCount n) {
    finance::PlanDate date = first;
    const int firstDay = date.day;
    for (unsigned k = def.advanceBeforeFirst ? 1 : 2; k <= n && date.year <= 9999; ++k)
        finance::advancePlanDate(frequency, date, static_cast<PeriodCount>(k), firstDay);
    return date.year;
}

bool tableDatesTooLate(const ScheduleDef& def, int frequency, const finance::PlanDate& first,
                       PeriodCount n) {
    return report::showsDates() && lastPeriodYear(def, frequency, first, n) > 9999;
}

TableEnd runSchedule(const ScheduleDef& def, report::TableContext ctx, PeriodCount n,
                     PeriodCount group, ScheduleStep step, void* data) {
    if (group == 0) group = 1;
    const bool dates = ctx.showsDates();
    const size_t columns = countOf(def.columnCount, kMaxScheduleColumns);
    const size_t subtotals = dates ? countOf(def.subtotal.count, 2) : 0;  // sums kept
    std::array<int, kMaxScheduleColumns> ends{};
    std::array<size_t, kMaxScheduleColumns> columnQuantity{};
    bool groupSummed = false;  // some column shows the sum of a row's group
    for (size_t j = 0; j < columns; ++j) {
        ends[j] = def.columns[j].end;
        columnQuantity[j] = quantityIndex(def.columns[j].quantity);
        groupSummed = groupSummed || def.columns[j].source == COL_GROUP_SUM;
    }
    // Columns that show the quantities in their own order take them as they are.
    bool inOrder = !groupSummed;
    for (size_t j = 0; j < columns; ++j) inOrder = inOrder && columnQuantity[j] == j;
    std::array<size_t, 2> subtotalQuantity{};
    for (size_t i = 0; i < subtotals; ++i)
        subtotalQuantity[i] = quantityIndex(def.subtotal.amounts[i].quantity);

    int subtotalYear = ctx.date.year - (def.januaryOpensYearBefore && ctx.date.month == 1 ? 1 : 0);
    TablePager pager;
    beginTable(pager, def.paging);
    report::writeTableHeading(ctx, def.heading, def.countLabel);
    report::nextLine();

    std::array<Money, kMaxScheduleColumns> groupSums{};  // per column, since the last row
    std::array<Money, 2> yearSums{};                     // per subtotal amount, this year
    for (unsigned k = 1; k <= n; ++k) {
        if (outputFormatChanged(pager)) return TABLE_FORMAT_CHANGED;
        if (dates && (k > 1 || def.advanceBeforeFirst))
            report::advanceTableDate(ctx, static_cast<PeriodCount>(k));

        SchedulePeriod period;
        step(data, k, period);
        if (groupSummed)
            for (size_t j = 0; j < columns; ++j) groupSums[j] += period.values[columnQuantity[j]];
        for (size_t i = 0; i < subtotals; ++i) yearSums[i] += period.values[subtotalQuantity[i]];

        const bool last = k == n;
        if (k % group == 0 || last) {
            std::array<Money, kMaxScheduleColumns> amounts;
            if (!inOrder) {
                for (size_t j = 0; j < columns; ++j) {
                    const bool summed = def.columns[j].source == COL_GROUP_SUM;
                    amounts[j] = summed ? groupSums[j] : period.values[columnQuantity[j]];
                }
                groupSums = {};
            }
            const Money* row = inOrder ? period.values.data() : amounts.data();
            writeMoneyRow(pager, ctx, k, std::span<const int>(ends.data(), columns),
                          std::span<const Money>(row, columns));
        }

        // A new calendar year closes the old one. Checked after every period, whether or
        // not a row was written for it.
        if (dates && ctx.date.year != subtotalYear) {
            std::array<Money, 2> closing{};
            for (size_t i = 0; i < subtotals; ++i) {
                const Money v = period.values[subtotalQuantity[i]];
                if (def.subtotal.amounts[i].rule == SUB_CLOSING_IN_NEW_YEAR) {
                    closing[i] = yearSums[i] - v;
                    yearSums[i] = v;
                } else {
                    closing[i] = yearSums[i];
                    yearSums[i] = 0;
                }
            }
            report::writeYearSubtotal(subtotalOf(def.subtotal, subtotalYear, closing),
                                      def.subtotal.newlines);
            subtotalYear = ctx.date.year;
        }

        if (!pauseIfPageFull(pager, last)) return TABLE_CANCELLED;
    }

    // The last year's subtotal below the one before.
    if (dates) {
        scrollSubtotalRows(pager);
        report::writeYearSubtotal(subtotalOf(def.subtotal, subtotalYear, yearSums), 1);
    }
    return TABLE_COMPLETE;
}

}  // namespace calc
