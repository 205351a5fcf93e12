#include "cli/options.h"

#include <cmath>
#include <cstdlib>

#include "finance/frequency.h"

namespace cli {

namespace {

// ---- The tables -------------------------------------------------------------------------

constexpr const char* kVaryWords[] = {"duration", "rate", "amount"};

// Shorthands for the rows below: a field of d digits and p decimals.
constexpr OptionDef field(const char* name, int d, int p, const char* meaning) {
    return {name, OPT_NUMBER, d, p, true, 0, meaning, {}};
}
constexpr OptionDef optionalField(const char* name, int d, int p, double byDefault,
                                  const char* meaning) {
    return {name, OPT_NUMBER, d, p, false, byDefault, meaning, {}};
}
constexpr OptionDef years() {
    return field("years", 2, 0, "years of the term");
}
constexpr OptionDef months() {
    return optionalField("months", 2, 0, 0, "further months");
}
constexpr OptionDef rate(int decimals) {
    return field("rate", 2, decimals, "yearly rate in percent");
}
constexpr OptionDef inflation() {
    return field("inflation", 2, 2, "yearly inflation in percent");
}
constexpr OptionDef real(const char* name, const char* meaning) {
    return {name, OPT_REAL, 0, 0, false, 0, meaning, {}};
}

constexpr OptionDef kLoan[] = {years(), months(), rate(3), field("amount", 9, 2, "the loan"),
                               optionalField("extra", 9, 2, 0, "extra principal every period")};
constexpr OptionDef kLoanAmount[] = {years(), months(), rate(3),
                                     field("payment", 8, 2, "the payment")};
constexpr OptionDef kCompare[] = {
    years(),
    rate(2),
    field("amount", 10, 2, "the loan"),
    {"vary", OPT_CHOICE, 0, 0, true, 0, "the input that steps", kVaryWords},
    field("increment", 5, 2, "its step (duration: whole years to 99, rate: 2 digits)"),
    optionalField("count", 3, 0, 12, "rows of the chart (default 12)"),
};
constexpr OptionDef kSavings[] = {years(), months(), rate(2), field("goal", 10, 2, "the goal")};
constexpr OptionDef kGradedSavings[] = {years(), months(), rate(2), inflation(),
                                        field("goal", 10, 2, "the goal")};
constexpr OptionDef kDeposits[] = {years(), months(), rate(2),
                                   field("deposit", 9, 2, "the deposit every period")};
constexpr OptionDef kSingleSum[] = {years(), months(), rate(2), field("amount", 10, 2, "the sum")};
constexpr OptionDef kWithdrawals[] = {years(), months(), rate(2),
                                      field("withdrawal", 8, 2, "the withdrawal every period")};
constexpr OptionDef kGradedWithdrawals[] = {
    years(), months(), rate(2), inflation(),
    field("withdrawal", 7, 2, "the first year's withdrawal every period")};
constexpr OptionDef kPlanner[] = {years(), months(), rate(2),
                                  field("balance", 9, 2, "the starting balance")};
constexpr OptionDef kTvm[] = {
    real("n", "number of periods (may be fractional)"),
    real("rate", "yearly rate in percent"),
    real("pv", "present value (money paid out is negative)"),
    real("pmt", "payment every period"),
    real("fv", "future value"),
    {"due", OPT_FLAG, 0, 0, false, 0, "payments at the start of each period", {}},
};

constexpr CommandDef kCalculators[] = {
    {"loan", "the payment of a loan", kLoan, true},
    {"loan-amount", "the loan a payment repays", kLoanAmount, true},
    {"compare", "the loan comparison chart (always written; --table does not apply)", kCompare,
     false, true, false, true},
    {"savings", "the deposit that reaches a savings goal", kSavings, true},
    {"graded-savings", "the first year's deposit, rising with inflation, that reaches a goal",
     kGradedSavings, true},
    {"deposits", "the future value of regular deposits", kDeposits, true},
    {"present-value", "the sum today that grows to a future amount", kSingleSum, true},
    {"future-value", "what a sum deposited now grows to", kSingleSum, true},
    {"withdrawals", "the balance that supports equal withdrawals", kWithdrawals, true},
    {"graded-withdrawals", "the balance that supports withdrawals rising with inflation",
     kGradedWithdrawals, true},
    {"withdrawal-planner", "the withdrawal that uses up a balance", kPlanner, true},
    {"retirement",
     "a saved retirement plan's results (page 2) with today's date",
     {},
     false,
     false,
     true},
    {"tvm", "the one missing quantity of n, rate, pv, pmt and fv", kTvm, false},
};

// When each calculator's money moves and how its rate is applied, as its --help says it.
// The models: loans, the comparison chart, withdrawals and tvm pay at the end of each
// period (tvm at the start with --due); deposits and plan deposits at the start; a single
// sum is one amount at the start of the term. Every rate is a yearly percentage divided
// by the periods a year and compounded every period.
struct Timing {
    const char* calculator;
    const char* when;
    const char* rate;
};

constexpr const char* kRatePerPayment =
    "the yearly rate divided by the payments a year, on the amount owed";
constexpr const char* kRatePerDeposit =
    "the yearly rate divided by the deposits a year, compounded every period";
constexpr const char* kRatePerWithdrawal =
    "the yearly rate divided by the withdrawals a year, on the balance";
constexpr const char* kRatePerPeriod =
    "the yearly rate divided by the periods a year, compounded every period";

constexpr Timing kTimings[] = {
    {"loan", "payments at the end of each period", kRatePerPayment},
    {"loan-amount", "payments at the end of each period", kRatePerPayment},
    {"compare", "payments at the end of each period", kRatePerPayment},
    {"savings", "deposits at the start of each period", kRatePerDeposit},
    {"graded-savings", "deposits at the start of each period, raised yearly by --inflation",
     kRatePerDeposit},
    {"deposits", "deposits at the start of each period", kRatePerDeposit},
    {"present-value", "the sum today grows to --amount at the end of the term, nothing between",
     kRatePerPeriod},
    {"future-value", "--amount is deposited at the start of the term, nothing after it",
     kRatePerPeriod},
    {"withdrawals", "withdrawals at the end of each period", kRatePerWithdrawal},
    {"graded-withdrawals", "withdrawals at the end of each period, raised yearly by --inflation",
     kRatePerWithdrawal},
    {"withdrawal-planner", "withdrawals at the end of each period", kRatePerWithdrawal},
    {"retirement", "deposits at the start of each period; the solutions' deposits monthly",
     "each yearly rate divided by its periods a year (12 for the solutions)"},
    {"tvm", "payments at the end of each period, or at the start with --due",
     "the yearly rate divided by the payments a year (--frequency), compounded"},
};

const Timing* timingOf(const CommandDef& def) {
    for (const Timing& t : kTimings)
        if (std::string_view(t.calculator) == def.name) return &t;
    return nullptr;
}

constexpr const char* kFrequencyWords[finance::kFrequencyCount] = {
    "annual", "semi-annual", "quarterly", "monthly", "semi-monthly", "bi-weekly", "weekly"};
constexpr const char* kTableWords[] = {"none", "every", "yearly"};
constexpr const char* kFormatWords[] = {"text", "csv", "json"};

// The common options, as --help lists them.
constexpr OptionDef kFrequencyOption = {
    "frequency",    OPT_FREQUENCY, 0, 0, false, 0, "payments a year (default monthly)",
    kFrequencyWords};
constexpr OptionDef kStartOption = {
    "start", OPT_DATE, 0, 0, false, 0, "first date: rows are dated from it", {}};
constexpr OptionDef kTableOption = {
    "table", OPT_CHOICE, 0, 0, false, 0, "the table: every period, yearly samples", kTableWords};
constexpr OptionDef kFormatOption = {
    "format", OPT_CHOICE, 0, 0, false, 0, "how results go out (default text)", kFormatWords};

std::string joined(std::span<const char* const> words, const char* separator) {
    std::string out;
    for (const char* w : words) {
        if (!out.empty()) out += separator;
        out += w;
    }
    return out;
}

// ---- Values -----------------------------------------------------------------------------

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits, an optional point and decimals; counts the integer digits and decimals that
// matter (no leading zeros, no trailing zeros after the point).
bool scanUnsigned(std::string_view text, int& digits, int& decimals) {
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

std::optional<double> fieldNumber(std::string_view text, const OptionDef& o) {
    int digits = 0, decimals = 0;
    if (!scanUnsigned(text, digits, decimals) || digits > o.digits || decimals > o.decimals)
        return std::nullopt;
    return std::strtod(std::string(text).c_str(), nullptr);
}

std::optional<double> realNumber(std::string_view text) {
    std::string_view body = text;
    if (!body.empty() && (body.front() == '-' || body.front() == '+')) body.remove_prefix(1);
    int digits = 0, decimals = 0;
    if (!scanUnsigned(body, digits, decimals) || digits > 15) return std::nullopt;
    return std::strtod(std::string(text).c_str(), nullptr);
}

std::optional<int> choiceIndex(std::string_view text, std::span<const char* const> words) {
    for (size_t i = 0; i < words.size(); ++i)
        if (text == words[i]) return static_cast<int>(i);
    return std::nullopt;
}

// YYYY-MM-DD, a date of the calendar.
std::optional<finance::PlanDate> isoDate(std::string_view text) {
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
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 ||
        d.day > finance::daysInMonth(d.month, d.year))
        return std::nullopt;
    finance::dateFromDayMonth(d);
    return d;
}

// Reads one option's value into out; false when the text is no value of that option.
bool readValue(const OptionDef& o, std::string_view text, OptionValue& out) {
    switch (o.kind) {
        case OPT_NUMBER:
        case OPT_REAL: {
            const auto n = o.kind == OPT_NUMBER ? fieldNumber(text, o) : realNumber(text);
            if (!n) return false;
            out.number = *n;
            break;
        }
        case OPT_FREQUENCY:
        case OPT_CHOICE: {
            const auto c = choiceIndex(text, o.choices);
            if (!c) return false;
            out.choice = *c;
            break;
        }
        case OPT_DATE: {
            const auto d = isoDate(text);
            if (!d) return false;
            out.date = *d;
            break;
        }
        case OPT_FLAG:
            break;
    }
    out.given = true;
    return true;
}

// ---- The parser -------------------------------------------------------------------------

// The option of that name among the calculator's own and the common ones that apply.
const OptionDef* findOption(const CommandDef& def, std::string_view name) {
    for (const OptionDef& o : def.options)
        if (name == o.name) return &o;
    const OptionDef* common[] = {
        def.hasFrequency ? &kFrequencyOption : nullptr, def.dated ? &kStartOption : nullptr,
        def.dated || def.tableIgnored ? &kTableOption : nullptr, &kFormatOption};
    for (const OptionDef* o : common)
        if (o && name == o->name) return o;
    return nullptr;
}

struct Parser {
    explicit Parser(const CommandDef& s) : def(s) {
        cmd.def = &s;
        cmd.values.resize(s.options.size());
    }

    const CommandDef& def;
    ParsedCommand cmd;
    std::vector<OptionValue> common = std::vector<OptionValue>(4);
    std::string error;

    bool fail(std::string message) {
        error = messagePrefix(def) + message;
        return false;
    }

    OptionValue& slotOf(const OptionDef* o) {
        if (o == &kFrequencyOption) return common[0];
        if (o == &kStartOption) return common[1];
        if (o == &kTableOption) return common[2];
        if (o == &kFormatOption) return common[3];
        return cmd.values[static_cast<size_t>(o - def.options.data())];
    }

    bool option(std::string_view word, std::span<const std::string_view> rest, size_t& used) {
        std::string_view name = word.substr(2);
        std::optional<std::string_view> text;
        if (const size_t eq = name.find('='); eq != std::string_view::npos) {
            text = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const OptionDef* o = findOption(def, name);
        if (!o)
            return fail("unknown option --" + std::string(name) + " (valmor " + def.name +
                        " --help lists its options)");
        if (o->kind == OPT_FLAG) {
            if (text) return fail("--" + std::string(name) + " takes no value");
            slotOf(o).given = true;
            return true;
        }
        if (!text) {
            if (rest.empty()) return fail("--" + std::string(name) + " needs " + acceptedText(*o));
            text = rest.front();
            used = 1;
        }
        if (!readValue(*o, *text, slotOf(o)))
            return fail("--" + std::string(name) + " takes " + acceptedText(*o) + ", not \"" +
                        std::string(*text) + "\"");
        return true;
    }

    bool word(std::string_view w) {
        if (def.takesFile && cmd.file.empty() && !w.empty()) {
            cmd.file = std::string(w);
            return true;
        }
        return fail("unexpected word \"" + std::string(w) + "\" (valmor " + def.name +
                    " --help lists its options)");
    }

    bool finish() {
        for (size_t i = 0; i < def.options.size(); ++i) {
            const OptionDef& o = def.options[i];
            OptionValue& v = cmd.values[i];
            if (v.given) continue;
            if (o.required)
                return fail("--" + std::string(o.name) + " is missing: it takes " +
                            acceptedText(o));
            v.number = o.defaultValue;
        }
        if (def.takesFile && cmd.file.empty()) return fail("the plan file is missing");
        if (common[0].given) cmd.frequency = common[0].choice;
        if (common[1].given) cmd.start = common[1].date;
        if (common[2].given) cmd.table = static_cast<TableChoice>(common[2].choice);
        if (common[3].given) cmd.format = static_cast<OutputFormatChoice>(common[3].choice);
        return true;
    }
};

}  // namespace

bool isHelpWord(std::string_view word) {
    return word == "--help" || word == "-h";
}

std::string messagePrefix(const CommandDef& def) {
    return std::string("valmor ") + def.name + ": ";
}

std::span<const CommandDef> commandDefs() {
    return kCalculators;
}

const CommandDef* findCalculator(std::string_view name) {
    for (const CommandDef& c : kCalculators)
        if (name == c.name) return &c;
    return nullptr;
}

const OptionValue& ParsedCommand::value(std::string_view name) const {
    static const OptionValue kNone;
    for (size_t i = 0; i < def->options.size() && i < values.size(); ++i)
        if (name == def->options[i].name) return values[i];
    return kNone;
}

const char* frequencyWord(int frequency) {
    return kFrequencyWords[finance::isValidFrequency(frequency) ? frequency
                                                                : finance::FREQ_MONTHLY];
}

const char* tableWord(TableChoice table) {
    return kTableWords[table];
}

bool fitsField(double value, int digits, int decimals) {
    if (!(value >= 0) || value >= std::pow(10.0, digits)) return false;
    const double scaled = value * std::pow(10.0, decimals);
    return std::fabs(scaled - std::round(scaled)) < 1e-6;
}

std::string acceptedText(const OptionDef& o) {
    switch (o.kind) {
        case OPT_NUMBER:
            if (o.decimals == 0)
                return "a whole number of at most " + std::to_string(o.digits) + " digits";
            return "a number of at most " + std::to_string(o.digits) + " digits and " +
                   std::to_string(o.decimals) + " decimals, without a sign";
        case OPT_REAL:
            return "a number, with a sign where it is negative";
        case OPT_FREQUENCY:
        case OPT_CHOICE:
            return "one of " + joined(o.choices, ", ");
        case OPT_DATE:
            return "a date as YYYY-MM-DD";
        case OPT_FLAG:
            return "no value";
    }
    return "";
}

ParseOutcome parseCommand(const CommandDef& def, std::span<const std::string_view> words) {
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
        if (w.starts_with("--"))
            ok = p.option(w, words.subspan(i + 1), used);
        else if (w.starts_with("-"))
            ok = p.fail("unknown option " + std::string(w) + " (valmor " + p.def.name +
                        " --help lists its options)");
        else
            ok = p.word(w);
        if (!ok) return {std::nullopt, p.error};
        i += used;
    }
    if (!p.finish()) return {std::nullopt, p.error};
    return {p.cmd, ""};
}

std::string calculatorHelp(const CommandDef& def) {
    std::string out = std::string("Usage: valmor ") + def.name +
                      (def.takesFile ? " FILE.RPF" : "") + " [OPTIONS]\n" + "Computes " +
                      def.summary + ".\n";
    if (const Timing* t = timingOf(def))
        out += std::string("When: ") + t->when + ".\nRate: " + t->rate + ".\n";
    out += "\nOptions:\n";
    auto line = [&](const OptionDef& o) {
        std::string head = "  --" + std::string(o.name);
        if (o.kind != OPT_FLAG) head += o.kind == OPT_DATE ? " YYYY-MM-DD" : " X";
        head.resize(std::max<size_t>(head.size() + 1, 22), ' ');
        out += head + o.meaning + (o.required ? "" : " (optional)") + "\n";
        out += std::string(22, ' ') + acceptedText(o) + "\n";
    };
    for (const OptionDef& o : def.options) line(o);
    if (def.hasFrequency) line(kFrequencyOption);
    if (def.dated) line(kStartOption);
    if (def.dated || def.tableIgnored) line(kTableOption);
    line(kFormatOption);
    return out;
}

}  // namespace cli
