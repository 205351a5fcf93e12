// The three ways a document goes out: text as the screen and the printed report word it,
// CSV for spreadsheets, JSON for scripts.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "cli/document.h"
#include "cli/printed.h"
#include "report/csv_sink.h"
#include "report/json_sink.h"
#include "report/numtext.h"

namespace cli {

namespace {

// x with the given decimals, every digit of the whole part (a double's largest has 309).
std::string fixedDecimals(double x, int decimals) {
    std::string s(static_cast<size_t>(std::snprintf(nullptr, 0, "%.*f", decimals, x)), '\0');
    std::snprintf(s.data(), s.size() + 1, "%.*f", decimals, x);
    return s;
}

// A solved quantity in text: up to six decimals, trailing zeros dropped. A value that is not
// 0 but would show as 0 gets the decimals that read back as it (0.00000025).
std::string solvedText(double x) {
    x += 0.0;  // no −0
    std::string s = fixedDecimals(x, 6);
    if (x != 0 && std::strtod(s.c_str(), nullptr) == 0)
        for (int decimals = 7; decimals <= 340 && std::strtod(s.c_str(), nullptr) != x; ++decimals)
            s = fixedDecimals(x, decimals);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string valueText(const Figure& f) {
    switch (f.kind) {
        case catalog::RESULT_MONEY:
            return report::moneyText(f.value);
        case catalog::RESULT_COUNT:
            return std::to_string(static_cast<long long>(f.value));
        case catalog::RESULT_PERCENT:
            return solvedText(f.value) + " %";
        case catalog::RESULT_REAL:
        case catalog::RESULT_TEXT:
            // A time that never comes (a payback that is never reached).
            return std::isinf(f.value) ? "never" : solvedText(f.value);
    }
    return "";
}

// A figure as CSV and JSON carry it: amounts with two decimals as the screen rounds them,
// counts whole, solved quantities in full.
std::string valueData(const Figure& f) {
    switch (f.kind) {
        case catalog::RESULT_MONEY:
            return report::plainAmount(f.value);
        case catalog::RESULT_COUNT:
            return std::to_string(static_cast<long long>(f.value));
        default:
            return report::jsonNumber(f.value);
    }
}

// The figure with one of its values in place of its value.
Figure oneOf(const Figure& f, double x) {
    Figure one = f;
    one.value = x;
    one.list.clear();
    return one;
}

// A figure's values, each as valueOf words it, joined by the separator.
std::string listed(const Figure& f, std::string (*valueOf)(const Figure&), const char* separator) {
    if (f.list.empty()) return valueOf(f);
    std::string out;
    for (double x : f.list) {
        if (!out.empty()) out += separator;
        out += valueOf(oneOf(f, x));
    }
    return out;
}

std::string figureText(const Figure& f) {
    return listed(f, valueText, ", ");
}

std::string figureData(const Figure& f) {
    if (std::isinf(f.value) && f.list.empty()) return "never";
    return listed(f, valueData, " ");
}

// ---- CSV --------------------------------------------------------------------------------

// The chart's values as CSV and JSON carry them, in the order of its table's columns.
std::vector<std::string> chartValues(const model::ComparisonRow& r) {
    return {report::jsonNumber(r.years), report::fixedText(r.rate, 2),
            report::plainAmount(r.amount), report::plainAmount(r.payment),
            report::plainAmount(r.totalInterest)};
}

// The chart's records as CSV lines under a heading line of its columns.
class ChartCsvSink final : public report::RecordSink<model::ComparisonRow> {
  public:
    ChartCsvSink(std::string& out, const catalog::Table& table) : out_(out), table_(table) {}
    void begin() override {
        std::vector<std::string> heading;
        for (const catalog::Column& c : table_.columns) heading.emplace_back(c.heading);
        report::appendCsvLine(out_, heading);
    }
    bool record(const model::ComparisonRow& r) override {
        report::appendCsvLine(out_, chartValues(r));
        return true;
    }

  private:
    std::string& out_;
    const catalog::Table& table_;
};

void resultsCsv(const Document& doc, std::string& out) {
    std::vector<std::string> heading, values;
    for (const Figure& f : doc.results) {
        heading.push_back(f.label);
        values.push_back(figureData(f));
    }
    report::appendCsvLine(out, heading);
    report::appendCsvLine(out, values);
}

// ---- JSON -------------------------------------------------------------------------------

// An input as given: amounts and counts always (their default when not given), the frequency
// always, other values only when given, a flag as true or false.
void inputJson(report::JsonWriter& w, const Input& o, const OptionValue& v) {
    switch (o.kind) {
        case catalog::IN_RATE:  // an optional rate only when given (a cash flow's)
            if (v.given || o.required) w.member(o.id, v.number);
            break;
        case catalog::IN_MONEY:
        case catalog::IN_COUNT:
            w.member(o.id, v.number);
            break;
        case catalog::IN_REAL:
            if (v.given) w.member(o.id, v.number);
            break;
        case catalog::IN_CHOICE:
            if (v.given) w.member(o.id, o.choices[static_cast<size_t>(v.choice)]);
            break;
        case catalog::IN_FREQUENCY:
            w.member(o.id, frequencyWord(v.given ? v.choice : finance::FREQ_MONTHLY));
            break;
        case catalog::IN_DATE:
            if (v.given) w.member(o.id, report::isoDateText(v.date));
            break;
        case catalog::IN_FLAG:
            w.key(o.id);
            w.boolean(v.given);
            break;
        case catalog::IN_TEXT:
            if (v.given) w.member(o.id, v.text);
            break;
        case catalog::IN_DATED_AMOUNTS:
            if (v.given) w.member(o.id, v.text);
            break;
        case catalog::IN_AMOUNTS:
            if (!v.given) break;
            w.key(o.id);
            w.beginArray();
            for (const model::CashFlow& f : model::readAmountList(v.text).flows)
                w.numberText(report::plainAmount(f.amount));
            w.endArray();
            break;
    }
}

void inputsJson(report::JsonWriter& w, const Document& doc, const ParsedCommand& c) {
    w.key("inputs");
    w.beginObject();
    for (size_t i = 0; i < c.def->inputs.size(); ++i) inputJson(w, c.def->inputs[i], c.values[i]);
    if (c.def->tableUse == catalog::TABLE_ASKED) w.member("table", tableWord(c.table));
    for (const Note& n : doc.notes) w.member(n.member, n.text);
    w.endObject();
}

void resultsJson(report::JsonWriter& w, const Document& doc) {
    w.key("results");
    w.beginObject();
    for (const Figure& f : doc.results) {
        w.key(f.member);
        if (f.list.empty()) {
            w.numberText(valueData(f));
            continue;
        }
        w.beginArray();
        for (double x : f.list) w.numberText(valueData(oneOf(f, x)));
        w.endArray();
    }
    w.endObject();
}

// The chart's records as JSON objects, each on one line, in the array w has open.
class ChartJsonSink final : public report::RecordSink<model::ComparisonRow> {
  public:
    ChartJsonSink(report::JsonWriter& w, const catalog::Table& table) : w_(w), table_(table) {}
    bool record(const model::ComparisonRow& r) override {
        std::string text;
        report::JsonWriter row(text, 0);
        row.beginObject();
        const std::vector<std::string> values = chartValues(r);
        for (size_t c = 0; c < values.size() && c < table_.columns.size(); ++c) {
            row.key(table_.columns[c].id);
            row.numberText(values[c]);
        }
        row.endObject();
        text.pop_back();
        w_.raw(text);
        return true;
    }

  private:
    report::JsonWriter& w_;
    const catalog::Table& table_;
};

void chartJson(report::JsonWriter& w, const ChartOutput& chart, const catalog::Table& table) {
    w.key("rows");
    w.beginArray();
    ChartJsonSink sink(w, table);
    report::writeRecords<model::ComparisonRow>(chart.rows, sink);
    w.endArray();
    w.key("subtotals");
    w.beginArray();
    w.endArray();
}

}  // namespace

std::string textOutput(const Document& doc) {
    std::string out;
    for (const Note& n : doc.notes) out += std::string(n.label) + ": " + n.text + "\n";
    for (const Figure& f : doc.results) out += f.label + ": " + figureText(f) + f.suffix + "\n";
    if (doc.table) {
        out += '\n';
        out += printedTable(*doc.table);
    }
    if (doc.chart) out += printedChart(*doc.chart);
    // Total lines begin with their line end: the last one still needs its own.
    if (!out.empty() && out.back() != '\n') out += '\n';
    return out;
}

std::string csvOutput(const Document& doc) {
    std::string out;
    if (doc.table) {
        report::CsvSink sink(out, *doc.table->columns);
        replayTable(*doc.table, sink);
    } else if (doc.chart) {
        ChartCsvSink sink(out, *doc.chart->columns);
        report::writeRecords<model::ComparisonRow>(doc.chart->rows, sink);
    } else {
        resultsCsv(doc, out);
    }
    return out;
}

std::string jsonOutput(const Document& doc, const ParsedCommand& command) {
    std::string out;
    report::JsonWriter w(out);
    w.beginObject();
    w.member("calculator", doc.calculator);
    inputsJson(w, doc, command);
    resultsJson(w, doc);
    if (doc.table) {
        report::JsonSink sink(*doc.table->columns);
        replayTable(*doc.table, sink);
        sink.finish(w);
    } else if (doc.chart) {
        chartJson(w, *doc.chart, *doc.chart->columns);
    } else {
        for (const char* empty : {"rows", "subtotals"}) {
            w.key(empty);
            w.beginArray();
            w.endArray();
        }
    }
    w.endObject();
    return out;
}

}  // namespace cli
