/*
 * Derives data column names from printed text. headingColumns splits a heading after its label
 * columns, subtotalNames pulls the labelled words out of a subtotal template, and memberName
 * lowercases a heading into a member name. columnOf matches a subtotal's or total's value name
 * against the money headings to find where it goes.
 */
#include "report/data_columns.h"

#include <cctype>

namespace report {

namespace {

constexpr size_t kLabelColumns = 12;

std::vector<std::string> splitOnBlankRuns(std::string_view text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size()) break;
        size_t end = i;
        // A single blank stays inside a name. A name ends at a blank followed by another blank or
        // at the text's end, so "Amount Owed  Rate" gives Amount Owed and Rate.
        while (end < text.size() &&
               !(text[end] == ' ' && (end + 1 >= text.size() || text[end + 1] == ' ')))
            ++end;
        out.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

}  // namespace

std::vector<std::string> headingColumns(std::string_view heading) {
    return splitOnBlankRuns(heading.size() > kLabelColumns ? heading.substr(kLabelColumns) : "");
}

std::vector<std::string> subtotalNames(std::string_view templateText) {
    std::vector<std::string> out;
    size_t colon = templateText.find(':');
    while (colon != std::string_view::npos) {
        size_t start = colon;
        while (start > 0 && templateText[start - 1] != ' ') --start;
        out.emplace_back(templateText.substr(start, colon - start));
        colon = templateText.find(':', colon + 1);
    }
    return out;
}

std::string memberName(std::string_view heading) {
    std::string out;
    for (char c : heading)
        out += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int columnOf(const DataColumns& columns, const model::Row& row, int value) {
    const std::vector<std::string>* names = nullptr;
    if (row.kind == model::ROW_SUBTOTAL) names = &columns.subtotal;
    if (row.kind == model::ROW_TOTAL) names = &columns.total;
    // Ordinary rows map value i straight to money column i when that column exists.
    if (!names) return value < static_cast<int>(columns.money.size()) ? value : -1;
    if (value >= static_cast<int>(names->size())) return -1;
    // The match is on exact heading text, and the first money column with that heading wins.
    for (size_t c = 0; c < columns.money.size(); ++c)
        if (columns.money[c] == (*names)[static_cast<size_t>(value)]) return static_cast<int>(c);
    return -1;
}

}  // namespace report
