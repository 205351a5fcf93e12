/*
 * Parses the words after a calculator's name into a ParsedCommand and writes that calculator's
 * --help text. Each catalog input that is not text becomes an option "--id", and each text input
 * is filled by a plain word. The command line's own options (table, format, chart, width, height)
 * come from ownOptions, according to whether the calculator has a table or a chart. Values are
 * checked by kind: numbers within their form field, signed reals, choice words and ISO dates.
 * Parser keeps the own options in separate slots. finish then fills defaults and checks the chart
 * options. Help and error messages both use acceptedText, so they describe values the same way.
 */
#include "cli/options.h"

#include <algorithm>
#include <cstdlib>

#include "finance/frequency.h"
#include "model/cash_flows.h"

namespace cli {

namespace {

// ---- The command line's own options ------------------------------------------------------

constexpr const char* kTableWords[] = {"none", "every", "yearly"};
// The word positions are the OutputFormatChoice values: choiceIndex returns the position and
// finish casts it, so "csv" at index 1 becomes OUT_CSV.
constexpr const char* kFormatWords[] = {"text", "csv", "json"};
// "svg" sits at index 3, which is OUT_SVG. Only calculators with a chart are offered this list.
constexpr const char* kChartFormatWords[] = {"text", "csv", "json", "svg"};

// The options every calculator with a table takes, and every calculator.
constexpr Input kTableOption = {"table",
                                "Table",
                                catalog::IN_CHOICE,
                                {},
                                false,
                                0,
                                "the table: every period, yearly samples",
                                kTableWords};
// The --format of calculators without a chart, so "svg" is refused for them as no choice word.
constexpr Input kFormatOption = {
    "format",    "Format", catalog::IN_CHOICE, {}, false, 0, "how results go out (default text)",
    kFormatWords};

// Puts separator between the words, with none at the ends: {"text", "csv"} with ", " gives "text,
// csv".
std::string joined(std::span<const char* const> words, const char* separator) {
    std::string out;
    for (const char* w : words) {
        if (!out.empty()) out += separator;
        out += w;
    }
    return out;
}

// Calculators with a chart also take these, and svg as a format.
constexpr Input kChartFormatOption = {"format",
                                      "Format",
                                      catalog::IN_CHOICE,
                                      {},
                                      false,
                                      0,
                                      "how results go out (default text; svg: the chart)",
                                      kChartFormatWords};
// IN_FLAG: option() refuses "--chart=..." and never passes a flag to readValue.
constexpr Input kChartOption = {
    "chart", "Chart", catalog::IN_FLAG, {}, false, 0, "a line chart after the results"};
// A count field of size {4, 0}, so the text must fit that field. The pixel or column range itself
// is checked later, by sized.
constexpr Input kWidthOption = {"width",
                                "Width",
                                catalog::IN_COUNT,
                                {4, 0},
                                false,
                                0,
                                "chart width: 40..300 columns, svg 200..4000 pixels"};
constexpr Input kHeightOption = {"height",
                                 "Height",
                                 catalog::IN_COUNT,
                                 {4, 0},
                                 false,
                                 0,
                                 "chart height: 6..60 plot rows, svg 150..3000 pixels"};

// The limits of --width and --height: text columns and rows, svg pixels.
struct ChartLimits {
    // Both ends are inclusive.
    int low, high;
};
// chartOptions picks the text limits or the svg limits by the chosen format.
constexpr ChartLimits kTextWidth{40, 300}, kTextHeight{6, 60};
constexpr ChartLimits kSvgWidth{200, 4000}, kSvgHeight{150, 3000};

// ---- Values -----------------------------------------------------------------------------

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits, an optional point and decimals; counts the integer digits and decimals that
// matter (no leading zeros, no trailing zeros after the point).
bool scanUnsigned(std::string_view text, int& digits, int& decimals) {
    // Everything before the first point is the whole part. A second point lands in frac and fails
    // the digit check. "007.50" counts 1 digit and 1 decimal; "0" counts 0 digits and is accepted;
    // "." alone is refused.
    const size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view frac = point == std::string_view::npos ? "" : text.substr(point + 1);
    if (whole.empty() && frac.empty()) return false;
    for (char c : whole)
        if (!isDigit(c)) return false;
    for (char c : frac)
        if (!isDigit(c)) return false;
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    while (!frac.empty() && frac.back() == '0') frac.remove_suffix(1);
    digits = static_cast<int>(whole.size());
    decimals = static_cast<int>(frac.size());
    return true;
}

// A sign is refused, since '-' and '+' are not digits. In a field of 9 digits and 2 decimals,
// "250000" passes and "1.234" fails on its 3 decimals.
std::optional<double> fieldNumber(std::string_view text, catalog::FieldSize size) {
    int digits = 0, decimals = 0;
    if (!scanUnsigned(text, digits, decimals) || digits > size.digits || decimals > size.decimals)
        return std::nullopt;
    // By now the text is only digits with at most one point, so strtod reads all of it.
    return std::strtod(std::string(text).c_str(), nullptr);
}

// Takes one leading sign and at most 15 integer digits; the number of decimals has no limit here.
std::optional<double> realNumber(std::string_view text) {
    std::string_view body = text;
    if (!body.empty() && (body.front() == '-' || body.front() == '+')) body.remove_prefix(1);
    int digits = 0, decimals = 0;
    if (!scanUnsigned(body, digits, decimals) || digits > 15) return std::nullopt;
    return std::strtod(std::string(text).c_str(), nullptr);
}

// Exact match, case included; the answer is the word's position in the list.
std::optional<int> choiceIndex(std::string_view text, std::span<const char* const> words) {
    for (size_t i = 0; i < words.size(); ++i)
        if (text == words[i]) return static_cast<int>(i);
    return std::nullopt;
}

// YYYY-MM-DD, a date of the calendar.
std::optional<finance::PlanDate> isoDate(std::string_view text) {
    // The layout is fixed: ten characters with '-' at positions 4 and 7 and digits everywhere
    // else, as in "2026-01-31".
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isDigit(text[i])) return std::nullopt;
    auto part = [&](size_t at, size_t n) {
        return std::atoi(std::string(text.substr(at, n)).c_str());
    };
    finance::PlanDate d;
    d.year = static_cast<int16_t>(part(0, 4));
    d.month = static_cast<int16_t>(part(5, 2));
    d.day = static_cast<int16_t>(part(8, 2));
    // Refuses year 0, month 0 or 13, and any day outside 1..daysInMonth of that month and year.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 ||
        d.day > finance::daysInMonth(d.month, d.year))
        return std::nullopt;
    // dateFromDayMonth is reached only with a date that passed these checks.
    finance::dateFromDayMonth(d);
    return d;
}

// Reads one option's value into out; false when the text is no value of that option.
bool readValue(const Input& o, std::string_view text, OptionValue& out) {
    // Writes only the field that matches the kind: number, choice, date or text.
    switch (o.kind) {
        case catalog::IN_MONEY:
        case catalog::IN_RATE:
        case catalog::IN_COUNT:
        case catalog::IN_REAL: {
            const auto n =
                o.kind == catalog::IN_REAL ? realNumber(text) : fieldNumber(text, o.size);
            if (!n) return false;
            out.number = *n;
            break;
        }
        case catalog::IN_FREQUENCY:
        case catalog::IN_CHOICE: {
            const auto c = choiceIndex(text, o.choices);
            if (!c) return false;
            out.choice = *c;
            break;
        }
        case catalog::IN_DATE: {
            const auto d = isoDate(text);
            if (!d) return false;
            out.date = *d;
            break;
        }
        case catalog::IN_TEXT:
            out.text = text;
            break;
        case catalog::IN_FLAG:
            break;
        case catalog::IN_AMOUNTS:  // read before the evaluation (cli::compute)
        case catalog::IN_DATED_AMOUNTS:
            // Amount inputs are kept as text and read later by readFlowInputs; only an empty value
            // is refused here.
            if (text.empty()) return false;
            out.text = text;
            break;
    }
    // given is set only once the value has been read, so a refused value leaves it false.
    out.given = true;
    return true;
}

// ---- The parser -------------------------------------------------------------------------

// Inputs that are options ("--id"); a text input is a plain word instead.
bool isOption(const Input& in) {
    // Text inputs are positional: they are never looked up as "--id".
    return in.kind != catalog::IN_TEXT;
}

// The command line's own options the calculator takes, in the order --help lists them.
std::vector<const Input*> ownOptions(const Calculator& def) {
    // The order is --table when the calculator can have a table, then --format, then --chart,
    // --width and --height for charted calculators. --help lists them in this order.
    std::vector<const Input*> own;
    if (def.tableUse != catalog::TABLE_NEVER) own.push_back(&kTableOption);
    own.push_back(def.chart ? &kChartFormatOption : &kFormatOption);
    if (def.chart) own.insert(own.end(), {&kChartOption, &kWidthOption, &kHeightOption});
    return own;
}

// The option of that name among the calculator's inputs and the command line's own.
const Input* findOption(const Calculator& def, std::string_view name) {
    // The calculator's own inputs are searched first, so one with the same id as an own option
    // would be found instead.
    for (const Input& o : def.inputs)
        if (isOption(o) && name == o.id) return &o;
    for (const Input* o : ownOptions(def))
        if (name == o->id) return o;
    return nullptr;
}

// Collects a command line in one pass. Calculator values sit in cmd.values at their input's index,
// and own options sit in their own slots until finish copies them into cmd.
struct Parser {
    explicit Parser(const Calculator& s) : def(s) {
        cmd.def = &s;
        cmd.values.resize(s.inputs.size());
    }

    const Calculator& def;
    ParsedCommand cmd;
    OptionValue table, format, chart, width, height;
    std::string error;

    // Always returns false, so a check can return fail(...) directly. The message gets the "valmor
    // NAME: " prefix.
    bool fail(std::string message) {
        error = messagePrefix(def) + message;
        return false;
    }

    OptionValue& slotOf(const Input* o) {
        if (o == &kTableOption) return table;
        if (o == &kFormatOption || o == &kChartFormatOption) return format;
        if (o == &kChartOption) return chart;
        if (o == &kWidthOption) return width;
        if (o == &kHeightOption) return height;
        // Any other option came from def.inputs through findOption, so its distance from data() is
        // its index.
        return cmd.values[static_cast<size_t>(o - def.inputs.data())];
    }

    bool option(std::string_view word, std::span<const std::string_view> rest, size_t& used) {
        // Drops the leading "--". "--rate=6.5" gives name "rate" and text "6.5"; "--rate=" gives
        // an empty text, which readValue then judges.
        std::string_view name = word.substr(2);
        std::optional<std::string_view> text;
        if (const size_t eq = name.find('='); eq != std::string_view::npos) {
            text = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const Input* o = findOption(def, name);
        if (!o)
            return fail("unknown option --" + std::string(name) + " (valmor " +
                        std::string(def.name) + " --help lists its options)");
        if (o->kind == catalog::IN_FLAG) {
            if (text) return fail("--" + std::string(name) + " takes no value");
            slotOf(o).given = true;
            return true;
        }
        if (!text) {
            // The next word is taken even if it starts with "-". This lets "--flows -" name
            // standard input, and "--rate -5" is then refused by the field rules. used = 1 makes
            // parseCommand skip that word.
            if (rest.empty()) return fail("--" + std::string(name) + " needs " + acceptedText(*o));
            text = rest.front();
            used = 1;
        }
        // An option given twice keeps the later value.
        if (!readValue(*o, *text, slotOf(o)))
            return fail("--" + std::string(name) + " takes " + acceptedText(*o) + ", not \"" +
                        std::string(*text) + "\"");
        return true;
    }

    // A plain word: the next text input not given yet.
    bool word(std::string_view w) {
        // Fills the first text input not yet given; an empty word skips the loop and is reported
        // as unexpected.
        for (size_t i = 0; i < def.inputs.size() && !w.empty(); ++i) {
            if (isOption(def.inputs[i]) || cmd.values[i].given) continue;
            return readValue(def.inputs[i], w, cmd.values[i]);
        }
        return fail("unexpected word \"" + std::string(w) + "\" (valmor " + std::string(def.name) +
                    " --help lists its options)");
    }

    bool missing(const Input& o) {
        // A text input has no option name, so its help text names what is missing.
        if (!isOption(o)) return fail(std::string(o.help) + " is missing");
        return fail("--" + std::string(o.id) + " is missing: it takes " + acceptedText(o));
    }

    // Walks the inputs in order. Given frequency and date inputs set cmd.frequency and cmd.start.
    // The first required input not given is reported, and each other input not given gets its
    // byDefault as number.
    bool finish() {
        for (size_t i = 0; i < def.inputs.size(); ++i) {
            const Input& o = def.inputs[i];
            OptionValue& v = cmd.values[i];
            if (v.given) {
                if (o.kind == catalog::IN_FREQUENCY) cmd.frequency = v.choice;
                if (o.kind == catalog::IN_DATE) cmd.start = v.date;
                continue;
            }
            if (o.required) return missing(o);
            v.number = o.byDefault;
        }
        // Unset, these keep TABLE_NONE and OUT_TEXT.
        if (table.given) cmd.table = static_cast<TableChoice>(table.choice);
        if (format.given) cmd.format = static_cast<OutputFormatChoice>(format.choice);
        return chartOptions();
    }

    // An unset size leaves into at 0. Otherwise the range is checked: "--width 30" with text
    // output gives "--width takes 40 to 300 columns, not 30".
    bool sized(const char* name, const OptionValue& v, ChartLimits limits, const char* unit,
               int& into) {
        if (!v.given) return true;
        into = static_cast<int>(v.number);
        if (into >= limits.low && into <= limits.high) return true;
        return fail(std::string("--") + name + " takes " + std::to_string(limits.low) + " to " +
                    std::to_string(limits.high) + " " + unit + ", not " + std::to_string(into));
    }

    // --chart draws in text; svg is the chart itself; a size needs a chart.
    bool chartOptions() {
        cmd.chart = chart.given;
        const bool svg = cmd.format == OUT_SVG;
        // --chart goes only with text output; --format svg already is the chart.
        if (cmd.chart && cmd.format != OUT_TEXT)
            return fail(svg ? "--chart is for text: --format svg writes the chart alone"
                            : "--chart draws in text: it goes with --format text or svg");
        // A size alone, with neither --chart nor --format svg, is refused.
        if ((width.given || height.given) && !cmd.chart && !svg)
            return fail("--width and --height size the chart: give --chart or --format svg");
        // The && reports a bad width before the height is checked.
        return sized("width", width, svg ? kSvgWidth : kTextWidth, svg ? "pixels" : "columns",
                     cmd.width) &&
               sized("height", height, svg ? kSvgHeight : kTextHeight, svg ? "pixels" : "rows",
                     cmd.height);
    }
};

}  // namespace

bool isHelpWord(std::string_view word) {
    return word == "--help" || word == "-h";
}

std::string messagePrefix(const Calculator& def) {
    return "valmor " + std::string(def.name) + ": ";
}

const OptionValue& ParsedCommand::value(std::string_view name) const {
    // The lookup by name goes through a catalog::Request built from def and values.
    return catalog::Request{def, values, std::nullopt}.value(name);
}

std::string_view frequencyWord(int frequency) {
    // A frequency that is not valid is worded as monthly.
    return catalog::frequencyWords()[static_cast<size_t>(
        finance::isValidFrequency(frequency) ? frequency : finance::FREQ_MONTHLY)];
}

const char* tableWord(TableChoice table) {
    // Indexes the words by the enum: TABLE_NONE gives "none".
    return kTableWords[table];
}

std::string acceptedText(const Input& o) {
    switch (o.kind) {
        case catalog::IN_MONEY:
        case catalog::IN_RATE:
        case catalog::IN_COUNT:
            // Number fields are described by their field size.
            return catalog::fieldText(o.size);
        case catalog::IN_REAL:
            return "a number, with a sign where it is negative";
        case catalog::IN_FREQUENCY:
        case catalog::IN_CHOICE:
            return "one of " + joined(o.choices, ", ");
        case catalog::IN_DATE:
            return "a date as YYYY-MM-DD";
        case catalog::IN_FLAG:
            return "no value";
        case catalog::IN_TEXT:
            return "a word";
        case catalog::IN_DATED_AMOUNTS:
            return "lines YYYY-MM-DD,AMOUNT, a header line allowed; - for standard input";
        case catalog::IN_AMOUNTS:
            return "amounts with commas between, at most " +
                   std::to_string(model::kCashFlowDigits) + " digits and 2 decimals each";
    }
    // A kind outside the cases above gets an empty text.
    return "";
}

// Help words are looked for first, so "--rate abc --help" still gives the help and not an error.
ParseOutcome parseCommand(const Calculator& def, std::span<const std::string_view> words) {
    Parser p(def);
    for (std::string_view w : words) {
        if (isHelpWord(w)) {
            p.cmd.help = true;
            return {p.cmd, ""};
        }
    }
    for (size_t i = 0; i < words.size(); ++i) {
        size_t used = 0;
        const std::string_view w = words[i];
        bool ok = false;
        // "--" starts an option, any other "-" word is refused, and anything else is a plain word.
        // A value word taken by option() is skipped through used and never reaches this test.
        if (w.starts_with("--"))
            ok = p.option(w, words.subspan(i + 1), used);
        else if (w.starts_with("-"))
            ok = p.fail("unknown option " + std::string(w) + " (valmor " + std::string(p.def.name) +
                        " --help lists its options)");
        else
            ok = p.word(w);
        if (!ok) return {std::nullopt, p.error};
        i += used;
    }
    // Defaults, required inputs and the chart option rules are checked only after every word has
    // been read.
    if (!p.finish()) return {std::nullopt, p.error};
    return {p.cmd, ""};
}

std::string calculatorHelp(const Calculator& def) {
    // The usage line names the text inputs by label, in input order.
    std::string out = "Usage: valmor " + std::string(def.name);
    for (const Input& o : def.inputs)
        if (!isOption(o)) {
            out += ' ';
            out += o.label;
        }
    out += " [OPTIONS]\nComputes " + std::string(def.summary) + ".\n";
    out += "When: " + std::string(def.when) + ".\nRate: " + std::string(def.rate) + ".\n";
    out += "\nOptions:\n";
    auto line = [&](const Input& o) {
        std::string head = "  --" + std::string(o.id);
        if (o.kind == catalog::IN_DATED_AMOUNTS)
            head += " PATH";
        else if (o.kind == catalog::IN_AMOUNTS)
            head += " A,B,...";
        else if (o.kind != catalog::IN_FLAG)
            head += o.kind == catalog::IN_DATE ? " YYYY-MM-DD" : " X";
        // Pads the option head to column 22 with at least one space: "  --rate X" is padded to 22,
        // and a longer head gets one space.
        head.resize(std::max<size_t>(head.size() + 1, 22), ' ');
        out += head + std::string(o.help) + (o.required ? "" : " (optional)") + "\n";
        // The accepted values go on a second line, indented under the help text.
        out += std::string(22, ' ') + acceptedText(o) + "\n";
    };
    for (const Input& o : def.inputs)
        if (isOption(o)) line(o);
    // The command line's own options come after the calculator's inputs.
    for (const Input* o : ownOptions(def)) line(*o);
    return out;
}

}  // namespace cli
