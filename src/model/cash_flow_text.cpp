// Reading cash flows from text: a list of amounts, or lines of dates and amounts. Pure: the
// bytes in, the flows or the first fault out.
#include <algorithm>
#include <cstdlib>

#include "model/cash_flows.h"

namespace model {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The text as a short quote for a message: at most 40 bytes, printable ASCII only.
std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (size_t i = 0; i < s.size() && i < 40; ++i)
        out += (s[i] >= ' ' && s[i] <= '~') ? s[i] : '?';
    if (s.size() > 40) out += "...";
    return out + "\"";
}

// A plain signed number with at most kCashFlowDigits integer digits and 2 decimals; the
// fault in words when it is none.
std::string readAmount(std::string_view text, Money& out) {
    std::string_view body = text;
    if (!body.empty() && (body.front() == '-' || body.front() == '+')) body.remove_prefix(1);
    const size_t point = body.find('.');
    std::string_view whole = body.substr(0, point);
    const std::string_view frac =
        point == std::string_view::npos ? std::string_view{} : body.substr(point + 1);
    const bool digitsOnly = std::all_of(whole.begin(), whole.end(), isDigit) &&
                            std::all_of(frac.begin(), frac.end(), isDigit);
    if (text.empty()) return "an amount is missing";
    if (!digitsOnly || (whole.empty() && frac.empty()))
        return "the amount " + quoted(text) + " is no plain number";
    if (frac.size() > 2) return "the amount " + quoted(text) + " has more than 2 decimals";
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    if (whole.size() > static_cast<size_t>(kCashFlowDigits))
        return "the amount " + quoted(text) + " has more than " + std::to_string(kCashFlowDigits) +
               " digits before the point";
    out = std::strtod(std::string(text).c_str(), nullptr);
    return "";
}

// YYYY-MM-DD, a calendar date from kFirstFlowYear to kLastFlowYear.
std::string readDate(std::string_view text, CashFlow& flow) {
    const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
                        std::all_of(text.begin(), text.begin() + 4, isDigit) && isDigit(text[5]) &&
                        isDigit(text[6]) && isDigit(text[8]) && isDigit(text[9]);
    if (!shaped) return "the date " + quoted(text) + " is not YYYY-MM-DD";
    const int year = std::atoi(std::string(text.substr(0, 4)).c_str());
    const int month = (text[5] - '0') * 10 + (text[6] - '0');
    const int day = (text[8] - '0') * 10 + (text[9] - '0');
    if (month < 1 || month > 12 || day < 1 || day > finance::daysInMonth(month, year))
        return "the date " + quoted(text) + " is no calendar date";
    if (year < kFirstFlowYear || year > kLastFlowYear)
        return "the date " + quoted(text) + " is outside the years " +
               std::to_string(kFirstFlowYear) + " to " + std::to_string(kLastFlowYear);
    flow.dated = true;
    flow.date.year = static_cast<int16_t>(year);
    flow.date.month = static_cast<int16_t>(month);
    flow.date.day = static_cast<int16_t>(day);
    finance::dateFromDayMonth(flow.date);
    flow.day = dayNumber(year, month, day);
    return "";
}

std::string tooMany() {
    return "more than " + std::to_string(kMaxCashFlows) + " flows";
}

// One line "DATE,AMOUNT" into a flow; the fault in words when it is none.
std::string readLine(std::string_view line, CashFlow& flow) {
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) return "expected DATE,AMOUNT, found " + quoted(line);
    const std::string_view rest = line.substr(comma + 1);
    if (rest.find(',') != std::string_view::npos)
        return "expected two fields DATE,AMOUNT, found " + quoted(line);
    std::string why = readDate(trimmed(line.substr(0, comma)), flow);
    if (why.empty()) why = readAmount(trimmed(rest), flow.amount);
    return why;
}

}  // namespace

int32_t dayNumber(int year, int month, int day) {
    // Days from civil: March-based years, so leap days come last.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    constexpr int kDays1900 = 693901;  // of 1900-01-01 since 0000-03-01
    return era * 146097 + doe - kDays1900;
}

FlowsRead readAmountList(std::string_view text) {
    FlowsRead out;
    int item = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        ++item;
        CashFlow flow;
        std::string why = out.flows.size() >= kMaxCashFlows
                              ? tooMany()
                              : readAmount(trimmed(text.substr(start, end - start)), flow.amount);
        if (!why.empty()) {
            out.flows.clear();
            out.error = std::move(why);
            out.item = item;
            return out;
        }
        out.flows.push_back(flow);
        start = end + 1;
    }
    return out;
}

FlowsRead readDatedFlows(std::string_view bytes) {
    // A spreadsheet's byte order mark is no part of the first line (which would otherwise
    // pass for a header and its flow be lost).
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    FlowsRead out;
    int line = 0;
    bool seenLine = false;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        ++line;
        const std::string_view text = trimmed(bytes.substr(start, end - start));
        start = end + 1;
        if (text.empty()) continue;
        const bool header = !seenLine && !isDigit(text.front());
        seenLine = true;
        if (header) continue;
        CashFlow flow;
        std::string why = out.flows.size() >= kMaxCashFlows ? tooMany() : readLine(text, flow);
        if (!why.empty()) {
            out.flows.clear();
            out.error = std::move(why);
            out.line = line;
            return out;
        }
        out.flows.push_back(flow);
    }
    if (out.flows.empty()) out.error = "no flows";
    std::stable_sort(out.flows.begin(), out.flows.end(),
                     [](const CashFlow& a, const CashFlow& b) { return a.day < b.day; });
    return out;
}

}  // namespace model
