// The command-line calculators' options: one table per calculator, naming each option, what
// it accepts (the limits of the form field it stands for) and whether it must be given, and
// the parser that checks a command line against such a table.
//
// Limits follow the form fields: a value is refused when the field could not hold it (more
// integer digits or decimals than the field takes, or a sign: no form field takes one).
// Leading zeros of the integer part and trailing zeros of the decimals are not counted,
// since the value is the same without them.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "finance/dates.h"
#include "finance/frequency.h"

namespace cli {

enum OptionKind : int {
    OPT_NUMBER = 0,  // digits and decimals as the form field takes them, no sign
    OPT_REAL,        // any real number, signed (time-value quantities)
    OPT_FREQUENCY,   // annual ... weekly
    OPT_DATE,        // YYYY-MM-DD, a real calendar date
    OPT_CHOICE,      // one word of a list
    OPT_FLAG,        // no value
};

struct OptionDef {
    const char* name = "";  // without the leading "--"
    OptionKind kind = OPT_NUMBER;
    int digits = 0;  // OPT_NUMBER: integer digits and decimals the field takes
    int decimals = 0;
    bool required = false;
    double defaultValue = 0;                 // when not required and not given
    const char* meaning = "";                // one line for --help
    std::span<const char* const> choices{};  // OPT_CHOICE: the words accepted
};

// How a calculator's results can go out.
enum OutputFormatChoice : int { OUT_TEXT = 0, OUT_CSV, OUT_JSON };
// Which table is added to the results.
enum TableChoice : int { TABLE_NONE = 0, TABLE_EVERY, TABLE_YEARLY };

struct CommandDef {
    const char* name = "";
    const char* summary = "";            // what it computes, for --help
    std::span<const OptionDef> options;  // its own options, the common ones follow
    bool dated = false;                  // takes --start and --table
    bool hasFrequency = true;            // takes --frequency
    bool takesFile = false;              // one plan file named after the calculator
    bool tableIgnored = false;           // takes --table but always writes its chart
};

// Every command-line calculator, in the order --help lists them.
std::span<const CommandDef> commandDefs();
// The calculator of that name, or null.
const CommandDef* findCalculator(std::string_view name);

// "valmor NAME: ", the start of every message about a calculator's command line.
std::string messagePrefix(const CommandDef& def);

// The words of a frequency (finance::Frequency) and of a table choice, as options take them.
const char* frequencyWord(int frequency);
const char* tableWord(TableChoice table);

// One option's value as given.
struct OptionValue {
    bool given = false;
    double number = 0;         // OPT_NUMBER, OPT_REAL
    int choice = 0;            // OPT_FREQUENCY (a finance::Frequency), OPT_CHOICE (its index)
    finance::PlanDate date{};  // OPT_DATE, complete
};

// A checked command line: the values in the order of the calculator's options.
struct ParsedCommand {
    const CommandDef* def = nullptr;
    std::vector<OptionValue> values;        // one per option of def->options
    int frequency = finance::FREQ_MONTHLY;  // unless --frequency
    std::optional<finance::PlanDate> start;
    TableChoice table = TABLE_NONE;
    OutputFormatChoice format = OUT_TEXT;
    std::string file;   // takesFile: the plan file
    bool help = false;  // --help or -h was given: nothing else is checked

    // The value of the named option of the calculator (its default when not given).
    const OptionValue& value(std::string_view name) const;
    double number(std::string_view name) const { return value(name).number; }
    bool given(std::string_view name) const { return value(name).given; }
};

// The parser's answer: the command, or the one-line message of a usage error.
struct ParseOutcome {
    std::optional<ParsedCommand> command;
    std::string error;
};

// "--help" or its short form "-h".
bool isHelpWord(std::string_view word);

// Checks the words after the calculator's name. Options are "--name value" or
// "--name=value"; --help (or -h) anywhere asks for the calculator's help and stops the
// check. Any other word starting with "-" that is not an option's value is an unknown
// option.
ParseOutcome parseCommand(const CommandDef& def, std::span<const std::string_view> words);

// The calculator's --help text.
std::string calculatorHelp(const CommandDef& def);

// True when a form field of digits and decimals could hold the (non-negative) value.
bool fitsField(double value, int digits, int decimals);

// What a number option accepts, e.g. "a number of at most 9 digits and 2 decimals".
std::string acceptedText(const OptionDef& option);

}  // namespace cli
