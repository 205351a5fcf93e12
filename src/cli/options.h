// The command-line calculators' options: each input of a calculator's catalog entry is an
// option "--ID" with the limits of the form field it stands for; --table and --format are
// the command line's own. The parser checks a command line against them; the --help text
// is written from them.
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

#include "catalog/catalog.h"
#include "catalog/evaluate.h"
#include "finance/dates.h"
#include "finance/frequency.h"

namespace cli {

using catalog::Calculator;
using catalog::findCalculator;
using catalog::Input;

// How a calculator's results can go out.
enum OutputFormatChoice : int { OUT_TEXT = 0, OUT_CSV, OUT_JSON, OUT_SVG };
// Which table is added to the results.
enum TableChoice : int { TABLE_NONE = 0, TABLE_EVERY, TABLE_YEARLY };

// "valmor NAME: ", the start of every message about a calculator's command line.
std::string messagePrefix(const Calculator& def);

// The words of a frequency (finance::Frequency) and of a table choice, as options take them.
std::string_view frequencyWord(int frequency);
const char* tableWord(TableChoice table);

// One option's value as given.
using OptionValue = catalog::InputValue;

// A checked command line: the values in the order of the calculator's options.
struct ParsedCommand {
    const Calculator* def = nullptr;
    std::vector<OptionValue> values;        // one per input of def->inputs
    int frequency = finance::FREQ_MONTHLY;  // unless --frequency
    std::optional<finance::PlanDate> start;
    TableChoice table = TABLE_NONE;
    OutputFormatChoice format = OUT_TEXT;
    bool help = false;  // --help or -h was given: nothing else is checked
    // Calculators with a chart: --chart draws it after the text results; --width and
    // --height size it (columns and plot rows, or pixels for svg); 0 when not given.
    bool chart = false;
    int width = 0;
    int height = 0;

    // The value of the named option of the calculator (its default when not given).
    const OptionValue& value(std::string_view name) const;
    double number(std::string_view name) const { return value(name).number; }
    bool given(std::string_view name) const { return value(name).given; }
    std::string_view text(std::string_view name) const { return value(name).text; }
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
// option. A plain word is the value of the calculator's next text input (a file name).
ParseOutcome parseCommand(const Calculator& def, std::span<const std::string_view> words);

// The calculator's --help text.
std::string calculatorHelp(const Calculator& def);

// What an option accepts, e.g. "a number of at most 9 digits and 2 decimals, without a
// sign" (catalog::fieldText of its field) or "one of text, csv, json".
std::string acceptedText(const Input& option);

}  // namespace cli
