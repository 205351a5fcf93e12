// The chart of a calculator's rows: the table's or the comparison's rows handed to a chart
// sink, the calculator's entry saying what it plots; written as text after the results or
// as an SVG document.
#include "catalog/charts.h"

#include <cstdio>

#include "cli/charts.h"
#include "cli/printed.h"
#include "report/chart_sink.h"
#include "report/csv_sink.h"
#include "report/json_sink.h"

namespace cli {

namespace {

// An input's value as the title names it ("rate 6.5", "frequency monthly").
std::string inputText(const Input& o, const OptionValue& v) {
    // The four numeric kinds share the JSON number form. Kinds not listed, such as text or
    // amounts, fall to the raw text, which for amounts is the list or file name.
    switch (o.kind) {
        case catalog::IN_MONEY:
        case catalog::IN_RATE:
        case catalog::IN_COUNT:
        case catalog::IN_REAL:
            return report::jsonNumber(v.number);
        case catalog::IN_FREQUENCY:
            return std::string(frequencyWord(v.choice));
        case catalog::IN_CHOICE:
            // The choice must be a valid index into the input's choices; it is used here without a
            // range check.
            return o.choices[static_cast<size_t>(v.choice)];
        case catalog::IN_DATE:
            return report::isoDateText(v.date);
        default:
            return std::string(v.text);
    }
}

}  // namespace

// Inputs are matched to values by position, so values must run parallel to the entry's inputs.
// With two given inputs the title reads "Title: id1 v1, id2 v2"; with none, it is the bare title.
std::string chartTitle(const ParsedCommand& c) {
    std::string title(c.def->title);
    std::string inputs;
    for (size_t i = 0; i < c.def->inputs.size(); ++i) {
        const Input& o = c.def->inputs[i];
        // Skips inputs not given and flags, so only values the user actually supplied appear in
        // the title.
        if (!c.values[i].given || o.kind == catalog::IN_FLAG) continue;
        inputs +=
            (inputs.empty() ? "" : ", ") + std::string(o.id) + " " + inputText(o, c.values[i]);
    }
    return inputs.empty() ? title : title + ": " + inputs;
}

bool wantsChart(const ParsedCommand& c) {
    // A chart is drawn only when the entry has a chart plan, and either the chart option is set or
    // the output format is SVG.
    return c.def->chart && (c.chart || c.format == OUT_SVG);
}

namespace {

// The comparison's records in its table's column order.
class ComparisonChartSink final : public report::RecordSink<model::ComparisonRow> {
  public:
    // The builder is held by reference, so it must outlive the sink.
    ComparisonChartSink(report::ChartBuilder& builder) : builder_(builder) {}
    bool record(const model::ComparisonRow& r) override {
        // Values follow kComparisonTable's column order, and years is the x value. Returning true
        // keeps the writer going through every row.
        const double values[] = {r.years, r.rate, r.amount, r.payment, r.totalInterest};
        builder_.add(r.years, values);
        return true;
    }

  private:
    report::ChartBuilder& builder_;
};

}  // namespace

// Table rows win over comparison rows whenever both are present. With neither, or without their
// columns, the result is empty even though the entry has a plan.
std::optional<report::ChartData> chartOf(const ParsedCommand& c, const catalog::Evaluation& e) {
    const catalog::ChartPlan* plan = c.def->chart;
    if (!plan) return std::nullopt;
    std::optional<report::ChartData> data;
    if (e.table && e.table->columns) {
        report::ChartSink sink(*plan, *e.table->columns);
        replayTable(*e.table, sink);
        data = std::move(sink.data());
    } else if (e.chart && e.chart->columns) {
        // The choice comes from the input the plan names, and is 0 when the plan names none.
        const int choice = plan->choice.empty() ? 0 : c.value(plan->choice).choice;
        report::ChartBuilder builder(*plan, *e.chart->columns, choice);
        ComparisonChartSink sink(builder);
        report::writeRecords<model::ComparisonRow>(e.chart->rows, sink);
        data = std::move(builder.data());
    }
    // The title is set only on data that was built, overwriting whatever title the sink or builder
    // produced.
    if (data) data->title = chartTitle(c);
    return data;
}

std::string svgOutput(const Document& doc, const ParsedCommand& command) {
    if (!doc.plot) return "";
    // A zero width or height means the option was not given, and falls back to 800 by 450.
    return report::svgChart(*doc.plot, command.width ? command.width : 800,
                            command.height ? command.height : 450);
}

std::string chartTextOutput(const Document& doc, const ParsedCommand& command, int columns,
                            bool unicode) {
    if (!doc.plot) return "";
    // A text chart defaults to the columns the caller passes for its width, and to a height of 16
    // lines.
    const int width = command.width ? command.width : columns;
    return report::textChart(*doc.plot, width, command.height ? command.height : 16, unicode);
}

}  // namespace cli
