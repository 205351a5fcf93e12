/*
 * Writes JSON. jsonString and jsonNumber render scalars. JsonWriter builds nested output in a
 * caller's string, tracking for each open container whether it is still empty and whether a key
 * awaits its value. JsonSink renders each table row as a one-line object and keeps ordinary rows
 * apart from subtotal and total rows; finish later writes them as the rows and subtotals arrays.
 * Calls must nest, with each begin matched by an end and a key before each member's value.
 */
#include "report/json_sink.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "report/csv_sink.h"

namespace report {

namespace {

// The length of the well-formed UTF-8 sequence at the start of text (shortest form, no
// surrogate, at most U+10FFFF); 0 when it starts with a byte that begins none.
size_t utf8SequenceLength(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong form
        if (lead == 0xED) high = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // no overlong form
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The size check comes before any continuation byte is read, so a sequence cut off by the
    // text's end gives 0.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    // Only the second byte has the narrowed range; every later continuation byte lies in
    // 0x80..0xBF.
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

// The escape of an ASCII byte that JSON does not allow as it is; null for one it does.
const char* asciiEscape(unsigned char c) {
    switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\b':
            return "\\b";
        case '\f':
            return "\\f";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default:
            return nullptr;
    }
}

}  // namespace

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t length = utf8SequenceLength(text.substr(i));
            if (length == 0) {
                out += kJsonReplacement;  // a byte that is no part of a UTF-8 character
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        if (const char* escape = asciiEscape(c)) {
            out += escape;
        } else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            // Printable ASCII, DEL included, passes through unchanged.
            out += static_cast<char>(c);
        }
        ++i;
    }
    return out + "\"";
}

std::string jsonNumber(double x) {
    if (!std::isfinite(x)) return "null";
    char text[32];
    // Whole numbers as plain digits (12500, not 1.25e+04).
    if (x == std::trunc(x) && std::fabs(x) < 1e15) {
        // Adding 0.0 turns -0.0 into 0, so it prints as 0 rather than -0.
        std::snprintf(text, sizeof text, "%.0f", x + 0.0);
        return text;
    }
    // Tries more significant digits one at a time until the text reads back as the same double, so
    // 0.1 stops at one digit. Seventeen digits round-trip any double.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, x);
        if (std::strtod(text, nullptr) == x) break;
    }
    return text;
}

void JsonWriter::newline(size_t depth) {
    out_ += '\n';
    out_.append(2 * depth, ' ');
}

void JsonWriter::beforeValue() {
    // A value right after a key follows its ": " with no comma or line break.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // At top level nothing precedes a value.
    if (empty_.empty()) return;
    // empty_ holds one flag per open container, and a comma goes before every value but the first.
    if (!empty_.back()) out_ += ',';
    empty_.back() = false;
    // Containers no deeper than wrapDepth_ put each value on its own indented line, two blanks per
    // level. Deeper ones keep values on one line after ", ". With depth 0 an object comes out as
    // {"kind": "total", ...}.
    if (static_cast<int>(empty_.size()) <= wrapDepth_)
        newline(empty_.size());
    else if (out_.back() == ',')
        out_ += ' ';
}

void JsonWriter::open(char bracket) {
    beforeValue();
    out_ += bracket;
    empty_.push_back(true);
}

void JsonWriter::close(char bracket) {
    const bool wasEmpty = empty_.back();
    empty_.pop_back();
    // A wrapped container that held something closes on its own line at the parent's indent. An
    // empty one closes as {} or [].
    if (!wasEmpty && static_cast<int>(empty_.size()) < wrapDepth_) newline(empty_.size());
    out_ += bracket;
    // Closing the outermost container ends the document with a newline.
    if (empty_.empty()) out_ += '\n';
}

void JsonWriter::beginObject() {
    open('{');
}
void JsonWriter::endObject() {
    close('}');
}
void JsonWriter::beginArray() {
    open('[');
}
void JsonWriter::endArray() {
    close(']');
}

void JsonWriter::key(std::string_view name) {
    beforeValue();
    out_ += jsonString(name);
    out_ += ": ";
    afterKey_ = true;
}

void JsonWriter::string(std::string_view text) {
    beforeValue();
    out_ += jsonString(text);
}

void JsonWriter::number(double x) {
    beforeValue();
    out_ += jsonNumber(x);
}

void JsonWriter::numberText(std::string_view text) {
    beforeValue();
    // Writes the text as given, without quotes, for amounts that columnValue has already
    // formatted.
    out_ += text;
}

void JsonWriter::boolean(bool b) {
    beforeValue();
    out_ += b ? "true" : "false";
}

void JsonWriter::raw(std::string_view json) {
    // Inserts prebuilt JSON as one value, with its comma and indent placed like any other value.
    beforeValue();
    out_ += json;
}

void JsonWriter::null() {
    beforeValue();
    out_ += "null";
}

bool JsonSink::row(const model::Row& row) {
    std::string text;
    // Wrap depth 0 keeps the whole row on one line.
    JsonWriter w(text, 0);
    w.beginObject();
    const bool sums = row.kind == model::ROW_SUBTOTAL || row.kind == model::ROW_TOTAL;
    if (sums) {
        w.member("kind", row.kind == model::ROW_TOTAL ? "total" : "subtotal");
        if (row.kind == model::ROW_SUBTOTAL) w.member("year", row.year);
    } else if (row.dated) {
        w.member("date", isoDateText(row.date));
        w.member("count", row.count);
    } else {
        w.member("year", row.year);
        w.member("period", row.period);
        w.member("count", row.count);
    }
    for (int v = 0; v < row.valueCount; ++v) {
        const int c = catalog::valueColumn(table_, row.kind, v);
        if (c < 0) continue;
        // Members are keyed by the column's id, not its heading.
        w.key(table_.columns[static_cast<size_t>(c)].id);
        const std::string amount =
            columnValue(table_.columns[static_cast<size_t>(c)], row.values[static_cast<size_t>(v)]);
        // A NaN or infinite value gives an empty amount, which is written as null. Any other
        // amount keeps columnValue's decimals, such as 1234.50, as a bare number.
        if (amount.empty())
            w.null();
        else
            w.numberText(amount);
    }
    w.endObject();
    text.pop_back();  // the newline after a finished document
    (sums ? subtotals_ : rows_).push_back(std::move(text));
    return true;
}

void JsonSink::finish(JsonWriter& w) const {
    // Writes the two arrays as members of an object the caller has opened. raw keeps each row's
    // one-line text.
    w.key("rows");
    w.beginArray();
    for (const std::string& r : rows_) w.raw(r);
    w.endArray();
    w.key("subtotals");
    w.beginArray();
    for (const std::string& s : subtotals_) w.raw(s);
    w.endArray();
}

}  // namespace report
