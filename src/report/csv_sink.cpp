#include "report/csv_sink.h"

#include <cmath>
#include <cstdio>

#include "report/numtext.h"

namespace report {

std::string plainAmount(finance::Money x) {
    if (!std::isfinite(x)) return "";
    const std::string digits = fixedText(finance::roundToCents(std::fabs(x)), 2);
    return std::signbit(x) ? "-" + digits : digits;
}

std::string isoDateText(const finance::PlanDate& date) {
    const int last = finance::daysInMonth(date.month, date.year);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month,
                  date.day > last ? last : date.day);
    return text;
}

std::string csvField(std::string_view text) {
    const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

void appendCsvLine(std::string& out, std::span<const std::string> fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += csvField(fields[i]);
    }
    out += "\r\n";
}

}  // namespace report
