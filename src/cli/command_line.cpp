/*
 * Runs valmor as a command-line calculator or checks the full-screen program's options. For a
 * calculator it finds the named calculator and parses the words after it. It then either writes
 * the calculator's help or computes a document and writes it in the chosen format. Each failure
 * writes one message to err and returns its exit code. Any text for out is built in full before
 * the single write.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cli/document.h"
#include "cli/options.h"
#include "platform/output_size.h"

namespace cli {

namespace {

// Joins the catalog's calculator names with ", " in catalog order, for the unknown-calculator
// message.
std::string calculatorList() {
    std::string names;
    for (const Calculator& c : catalog::calculators()) {
        if (!names.empty()) names += ", ";
        names += c.name;
    }
    return names;
}

// Writes all of text; false when the stream refused it (a full disk, a closed pipe).
bool writeAll(std::FILE* f, const std::string& text) {
    // A short fwrite count and a failing fflush both count as refused. The flush makes a buffered
    // error, such as a closed pipe, show up before the exit code is chosen.
    return std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
}

// The text chart's width when --width is not given: the terminal's, within the chart's
// limits, or 80 when out is no terminal.
int chartColumns(std::FILE* out) {
    const int columns = platform::terminalColumns(fileno(out));
    // A width of zero or less means no terminal was found. Otherwise the width is kept within the
    // text chart's 40..300 columns: a 30-column terminal gives 40, a 500-column one gives 300.
    return columns <= 0 ? 80 : std::clamp(columns, 40, 300);
}

// CSV, JSON and SVG each have one writer. Text is the results alone, or the results, a blank line
// and the text chart when --chart was given. Only the text chart asks for the terminal's width.
std::string formatted(const Document& doc, const ParsedCommand& c, std::FILE* out) {
    switch (c.format) {
        case OUT_CSV:
            return csvOutput(doc);
        case OUT_JSON:
            return jsonOutput(doc, c);
        case OUT_SVG:
            return svgOutput(doc, c);
        default:
            if (!c.chart) return textOutput(doc);
            return textOutput(doc) + "\n" +
                   chartTextOutput(doc, c, chartColumns(out), platform::utf8Locale());
    }
}

}  // namespace

bool isCalculatorCommand(int argc, const char* const* argv) {
    // A missing or empty first word, or one starting with '/' or '-', leaves the program
    // full-screen.
    if (argc < 2 || !argv[1]) return false;
    const std::string_view first = argv[1];
    return !first.empty() && first.front() != '/' && first.front() != '-';
}

int refuseUnknownOptions(int argc, const char* const* argv, std::FILE* err) {
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) continue;
        const std::string_view w = argv[i];
        // Plain words and slash words pass, and so do the help words and --version. The first
        // other word starting with "-" is reported, and this includes a lone "-".
        if (!w.starts_with("-") || isHelpWord(w) || w == "--version") continue;
        std::fprintf(err, "valmor: unknown option %s (valmor --help lists the options)\n", argv[i]);
        return EXIT_USAGE;
    }
    return EXIT_DONE;
}

int runCalculatorCommand(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    // Needs argv[1] to be non-null, which isCalculatorCommand checks.
    const Calculator* def = findCalculator(argv[1]);
    if (!def) {
        std::fprintf(err, "valmor: unknown calculator \"%s\"; one of: %s\n", argv[1],
                     calculatorList().c_str());
        return EXIT_USAGE;
    }
    // These are the words after the calculator's name; the range needs argc of at least 2.
    const std::vector<std::string_view> words(argv + 2, argv + argc);
    const ParseOutcome parsed = parseCommand(*def, words);
    if (!parsed.command) {
        std::fprintf(err, "%s\n", parsed.error.c_str());
        return EXIT_USAGE;
    }
    // Help stops here, before anything is computed; a failed write of the help is exit 1.
    if (parsed.command->help) {
        if (writeAll(out, calculatorHelp(*def))) return EXIT_DONE;
        std::fprintf(err, "%sthe help text could not be written\n", messagePrefix(*def).c_str());
        return EXIT_REJECTED;
    }
    const Computed computed = compute(*parsed.command);
    if (!computed.document) {
        std::fprintf(err, "%s\n", computed.message.c_str());
        return computed.code;
    }
    // Only the write's success is checked here; a failed write is exit 1 with a message on err.
    if (!writeAll(out, formatted(*computed.document, *parsed.command, out))) {
        std::fprintf(err, "%sthe results could not be written\n", messagePrefix(*def).c_str());
        return EXIT_REJECTED;
    }
    return EXIT_DONE;
}

}  // namespace cli
