#include "calc/schedule.h"

#include <algorithm>

#include "finance/frequency.h"
#include "report/sink.h"

namespace calc {

namespace {

using finance::Money;
using finance::PeriodCount;

// The screen pager as a row sink: the heading, the rows through the TablePager, the
// calendar subtotals on row 23 (the table's last one below the one before), the continue
// prompt once a page of rows is full, and the stop on ESC there or on an OutputFormat
// change. Nothing goes to the report. The pause after a full page comes when the next
// period's row or subtotal arrives, so that a subtotal closing the same period still stands
// on the screen under the prompt.
class ScreenTableSink final : public report::LineSink {
  public:
    ScreenTableSink(const report::TableLayout& layout, const PagerLayout& paging, bool printing)
        : layout_(layout), paging_(paging), printing_(printing) {}

    void heading(const std::string& text) override {
        beginTable(pager_, paging_);
        report::drawColumnHeading(text.c_str());
        tui::SetCursor(tui::CursorRow() + 1, 0);
    }

    bool line(const model::Row& row, const report::TableLine& text) override {
        if (pauseAfter_ != 0 && row.count != pauseAfter_) {
            pauseAfter_ = 0;
            if (!pauseIfPageFull(pager_, false)) return stop(TABLE_CANCELLED);
        }
        if (outputFormatChanged(pager_)) return stop(TABLE_FORMAT_CHANGED);
        if (row.kind == model::ROW_PERIOD || row.kind == model::ROW_SAMPLE) {
            drawTableRow(pager_, text, printing_);
            if (!printing_ && !row.last && pager_.rowsOnPage >= paging_.rowsPerPage)
                pauseAfter_ = row.count;
        } else if (row.kind == model::ROW_SUBTOTAL) {
            if (row.last) scrollSubtotalRows(pager_);
            report::drawYearSubtotal(report::subtotalOf(layout_, row));
        }
        return true;
    }

    TableEnd end() const { return end_; }

  private:
    bool stop(TableEnd why) {
        end_ = why;
        return false;
    }

    const report::TableLayout& layout_;
    const PagerLayout& paging_;
    bool printing_;
    TablePager pager_;
    PeriodCount pauseAfter_ = 0;  // the period after whose outputs the prompt is due
    TableEnd end_ = TABLE_COMPLETE;
};

// Runs a walk into the screen sink and, when printing, the printed report as well.
template <class Walk>
TableEnd runOnSinks(const TableView& view, bool printing, Walk walk) {
    ScreenTableSink screen(view.layout, view.paging, printing);
    report::ReportOut out;
    report::PrintedTableSink printed(view.layout, out);
    report::LineSink* const both[] = {&screen, &printed};
    report::LaidOutSink laidOut(view.layout,
                                std::span<report::LineSink* const>(both, printing ? 2 : 1));
    return walk(laidOut) ? TABLE_COMPLETE : screen.end();
}

// The model's shape and the text layout of a described table.
model::TableShape shapeOf(const ScheduleDef& def) {
    model::TableShape shape;
    shape.columns = std::clamp(def.columnCount, 0, kMaxScheduleColumns);
    for (int j = 0; j < shape.columns; ++j) {
        shape.quantity[j] = def.columns[j].quantity;
        shape.source[j] = def.columns[j].source;
    }
    shape.subtotals = std::clamp(def.subtotal.count, 0, 2);
    for (int i = 0; i < shape.subtotals; ++i) {
        shape.subtotalQuantity[i] = def.subtotal.amounts[i].quantity;
        shape.subtotalRule[i] = def.subtotal.amounts[i].rule;
    }
    shape.advanceBeforeFirst = def.advanceBeforeFirst;
    shape.januaryOpensYearBefore = def.januaryOpensYearBefore;
    return shape;
}

TableView viewOf(const ScheduleDef& def) {
    TableView view;
    report::TableLayout& l = view.layout;
    l.heading = def.heading;
    l.countLabel = def.countLabel;
    for (int j = 0; j < std::clamp(def.columnCount, 0, kMaxScheduleColumns); ++j)
        l.ends[j] = def.columns[j].end;
    l.lastPos = def.paging.lastPos;
    l.subtotalTemplate = def.subtotal.templateText;
    for (int i = 0; i < std::clamp(def.subtotal.count, 0, 2); ++i) {
        l.subtotalScreenEnds[i] = def.subtotal.amounts[i].screenEnd;
        l.subtotalLineEnds[i] = def.subtotal.amounts[i].lineEnd;
    }
    l.subtotalNewlines = def.subtotal.newlines;
    l.rowColumn = def.paging.column;
    view.paging = def.paging;
    return view;
}

}  // namespace

model::TableContext tableContextFor(int frequency, const finance::PlanDate& first) {
    return model::TableContext{
        .frequency = frequency, .dated = report::showsDates(), .first = first};
}

model::FirstDate firstDateFor(const finance::PlanDate& first) {
    return report::showsDates() ? model::FirstDate(first) : std::nullopt;
}

TableEnd runSchedule(const TableView& view, const model::Schedule& schedule,
                     const model::TableContext& ctx, const TableRun& run) {
    const model::Sampling sampling = run.yearly ? model::YEARLY_SAMPLES : model::EVERY_PERIOD;
    return runOnSinks(view, run.printing, [&](report::RowSink& sink) {
        return report::writeTable(schedule, ctx, sampling, sink);
    });
}

TableEnd runSchedule(const ScheduleDef& def, const report::TableContext& ctx, PeriodCount n,
                     PeriodCount group, bool printing, ScheduleStep step, void* data) {
    struct Described {
        ScheduleStep step;
        void* data;
    } described{step, data};
    auto periodStep = [](void* d, unsigned k, std::array<Money, model::kMaxRowValues>& values) {
        const auto* s = static_cast<const Described*>(d);
        SchedulePeriod period;
        s->step(s->data, k, period);
        std::copy(period.values.begin(), period.values.end(), values.begin());
    };
    const model::TableShape shape = shapeOf(def);
    const model::TableContext walkContext{
        .frequency = ctx.frequency, .dated = ctx.showsDates(), .first = ctx.date};
    return runOnSinks(viewOf(def), printing, [&](report::RowSink& sink) {
        return report::writeTable(shape, walkContext, n, group, periodStep, &described, sink);
    });
}

int lastPeriodYear(const ScheduleDef& def, int frequency, const finance::PlanDate& first,
                   PeriodCount n) {
    return model::lastPeriodYear(def.advanceBeforeFirst, frequency, first, n);
}

}  // namespace calc
