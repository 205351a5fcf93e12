// A JSON text written as it goes: objects, arrays, strings escaped as the format demands,
// numbers that read back as the same double. The document is laid out one member a line
// down to a chosen depth and on one line below it, so that each table row stands on a line
// of its own.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/catalog.h"
#include "model/walk.h"
#include "report/row_sink.h"

namespace report {

// What stands in a JSON string for a byte that is no part of a well-formed UTF-8 character
// (a Latin-1 file name, a cut sequence): the escape of U+FFFD REPLACEMENT CHARACTER, one for
// each such byte.
inline constexpr const char* kJsonReplacement = "\\ufffd";

// The JSON string literal of a text, always valid UTF-8: quotes, backslash and control
// characters escaped; well-formed UTF-8 characters passed through; every other byte from
// 0x80 up replaced by kJsonReplacement.
std::string jsonString(std::string_view text);

// The JSON number of a double in its shortest form that reads back as the same double;
// "null" for an infinity or NaN, which JSON cannot hold.
std::string jsonNumber(double x);

class JsonWriter {
  public:
    // Writes into out; members of containers deeper than wrapDepth stay on one line.
    explicit JsonWriter(std::string& out, int wrapDepth = 2) : out_(out), wrapDepth_(wrapDepth) {}

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The name of the next member of the current object.
    void key(std::string_view name);
    void string(std::string_view text);
    void number(double x);
    // A number already written out as JSON (e.g. an amount with exactly two decimals).
    void numberText(std::string_view text);
    void boolean(bool b);
    void null();
    // A value already written out as JSON.
    void raw(std::string_view json);

    // Shorthands for one member.
    void member(std::string_view name, std::string_view text) {
        key(name);
        string(text);
    }
    void member(std::string_view name, double x) {
        key(name);
        number(x);
    }

  private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);
    void newline(size_t depth);

    std::string& out_;
    int wrapDepth_;
    std::vector<bool> empty_;  // per open container: nothing written in it yet
    bool afterKey_ = false;
};

// Table rows as JSON objects, each on one line: period rows in "rows" (year, period and
// count, or date and count when dated, then the money columns by their ids), subtotal
// and total rows in "subtotals" ("kind": "subtotal" with the calendar year, or "total").
// Amounts are numbers with two decimals, as the tables round them.
class JsonSink : public RowSink {
  public:
    explicit JsonSink(const catalog::Table& table) : table_(table) {}
    void begin(const model::TableContext&) override {}
    bool row(const model::Row& row) override;
    // Writes the members "rows" and "subtotals" into the object w has open.
    void finish(JsonWriter& w) const;

  private:
    const catalog::Table& table_;
    std::vector<std::string> rows_;
    std::vector<std::string> subtotals_;
};

}  // namespace report
