// What a command-line calculator produces before it is written out: the named result
// figures, and the table or chart that goes with them. The writers (text, CSV, JSON) all
// take the same document, so the three formats always carry the same figures.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/evaluate.h"
#include "cli/options.h"
#include "model/compare.h"
#include "model/walk.h"
#include "report/chart.h"

namespace cli {

// One result: how the screen words it, its name in JSON, its value.
struct Figure {
    std::string label;        // "Payments", or "Monthly Deposits" where the frequency leads
    std::string_view member;  // "payment": the catalog's id
    double value = 0;
    catalog::ResultKind kind = catalog::RESULT_MONEY;
    std::string suffix;  // written after the value in text ("Monthly")
    // A figure of several values (every rate that solves) instead of one: each written as
    // value would be, in text and CSV one after the other, in JSON as an array.
    std::vector<double> list = {};
};

// A fact the calculator took or derived that is no result figure (a plan's dates and
// method): written with the inputs.
struct Note {
    std::string_view label;   // "Today"
    std::string_view member;  // "today"
    std::string text;         // "2026-12-13"
};

// A period table (its kind chooses the printed layout, calc::tableViewOf) and the loan
// comparison chart, as the calculator's evaluation gives them.
using TableOutput = catalog::TableRows;
using ChartOutput = catalog::ChartRows;

struct Document {
    std::string_view calculator;
    std::vector<Note> notes;
    std::vector<Figure> results;
    std::optional<TableOutput> table;
    std::optional<ChartOutput> chart;
    // The chart of the rows, when --chart or --format svg asks for it.
    std::optional<report::ChartData> plot;
};

// Exit codes of a command-line calculator.
enum ExitCode : int { EXIT_DONE = 0, EXIT_REJECTED = 1, EXIT_USAGE = 2 };

// A calculator's answer: the document, or an exit code with its one-line message.
struct Computed {
    std::optional<Document> document;
    ExitCode code = EXIT_DONE;
    std::string message;
};

// Runs the calculator of a checked command.
Computed compute(const ParsedCommand& command);

// The three ways out.
std::string textOutput(const Document& doc);
std::string csvOutput(const Document& doc);
std::string jsonOutput(const Document& doc, const ParsedCommand& command);
// The chart as a standalone SVG document (--width and --height in pixels, 800 x 450 when
// not given).
std::string svgOutput(const Document& doc, const ParsedCommand& command);
// The text chart after the text results: in `columns` unless --width says, braille where
// unicode, else ASCII.
std::string chartTextOutput(const Document& doc, const ParsedCommand& command, int columns,
                            bool unicode);

}  // namespace cli
