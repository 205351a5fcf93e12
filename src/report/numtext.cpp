#include "report/numtext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "report/sink.h"
#include "tui/screen.h"

namespace report {

namespace {

// The powers of ten that moneyWidth counts, as literals so that each is the nearest double.
constexpr double kPowersOfTen[] = {
    1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14,
    1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28,
    1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36, 1e37, 1e38, 1e39, 1e40, 1e41, 1e42,
    1e43, 1e44, 1e45, 1e46, 1e47, 1e48, 1e49, 1e50, 1e51, 1e52, 1e53, 1e54, 1e55};

// "*" with the decimals as "*": what a number too large for a text (or not a number)
// shows.
std::string overflowText(int decimals) {
    std::string t = "*";
    if (decimals > 0) {
        t += '.';
        t.append(static_cast<size_t>(decimals), '*');
    }
    return t;
}

int clampDecimals(int decimals) {
    return std::clamp(decimals, 0, kMaxDecimals);
}

// "$" and the digits of a fixed-point text with two decimals grouped by "," in threes,
// after an optional "-".
std::string groupedMoney(const std::string& digits, bool negative) {
    const size_t point = digits.find('.');
    const size_t integerDigits = point == std::string::npos ? digits.size() : point;
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 2);
    if (negative) out += '-';
    out += '$';
    for (size_t i = 0; i < integerDigits; ++i) {
        if (i > 0 && (integerDigits - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    out.append(digits, integerDigits, std::string::npos);
    return out;
}

// The money text of a non-negative amount as it stands (no cent rounding), "-" in front
// when negative is set; the overflow text for amounts too large for 79 characters.
std::string unsignedMoney(double amount, bool negative) {
    if (!(amount < kMoneyTextLimit)) return groupedMoney(overflowText(2), negative);
    return groupedMoney(fixedText(amount, 2), negative);
}

// Copies text into line so that it starts at position start; positions outside the line
// are left alone.
void copyIntoLine(std::string_view text, std::span<char> line, long start) {
    const long size = static_cast<long>(line.size());
    for (long i = 0; i < static_cast<long>(text.size()); ++i) {
        const long at = start + i;
        if (at >= 0 && at < size) line[static_cast<size_t>(at)] = text[static_cast<size_t>(i)];
    }
}

}  // namespace

namespace {

// The standard fixed-point conversion of a, done in integers where that gives the same
// digits: a × 10^d well inside the exact range of doubles and not close to a half, where
// only the exact binary value decides the rounding. False when the caller must use the
// standard conversion instead.
bool fastFixed(double a, int d, std::string& out) {
    static constexpr double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    static constexpr uint64_t kIntScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    if (d > 6) return false;
    const double scaled = a * kScale[d];
    if (!(scaled < 1e13)) return false;
    const double whole =
        static_cast<double>(static_cast<uint64_t>(scaled));  // floor: 0 <= scaled < 1e13
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < 1e-6 + scaled * 1e-15) return false;
    const uint64_t n = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    uint64_t integer = n / kIntScale[d];
    uint64_t decimals = n % kIntScale[d];
    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* p = end;
    for (int i = 0; i < d; ++i) {
        *--p = static_cast<char>('0' + decimals % 10);
        decimals /= 10;
    }
    if (d > 0) *--p = '.';
    do {
        *--p = static_cast<char>('0' + integer % 10);
        integer /= 10;
    } while (integer > 0);
    out.assign(p, static_cast<size_t>(end - p));
    return true;
}

}  // namespace

std::string fixedText(double x, int decimals) {
    const int d = clampDecimals(decimals);
    const double a = std::fabs(x);
    // Past 1e80 the digits alone exceed the longest text; NaN and infinities have none.
    if (!(a < 1e80)) return overflowText(d);
    // Below 1 the integer form gives "0" (or "1" when the rounding carries), exactly what
    // the conversion of 1 + |x| below ends up with.
    if (std::string fast; fastFixed(a, d, fast)) return fast;
    char buffer[128];
    int length = 0;
    if (a < 1.0) {
        // Converted as 1 + |x| so that the text has its leading digit; the "1" then
        // becomes "0", or "1" when the rounding carried into it ("2.00" for 0.999).
        length = std::snprintf(buffer, sizeof buffer, "%.*f", d, 1.0 + a);
        buffer[0] = buffer[0] == '2' ? '1' : '0';
    } else {
        length = std::snprintf(buffer, sizeof buffer, "%.*f", d, a);
    }
    if (length < 0 || static_cast<size_t>(length) > kMaxNumberText) return overflowText(d);
    return std::string(buffer, static_cast<size_t>(length));
}

void labelNumber(double x, std::span<char> line, int pos, int width, int decimals) {
    std::string text = fixedText(x, decimals);
    if (clampDecimals(decimals) == 0 && width + 1 > 0)
        text.append(static_cast<size_t>(width) + 1, ' ');
    copyIntoLine(text, line, pos);
}

namespace {

// The money text of an ordinary amount written backwards from end, without building
// strings (a table writes four amounts a row). Returns the start of the text, or null when
// the amount needs the general path.
char* fastMoney(Money x, char* end) {
    const bool negative = x < 0.0;
    const double magnitude = negative ? -x : x;
    uint64_t cents = 0;
    // Table amounts are whole cents already (up to the last bits): then the cents are the
    // nearest integer, as roundToCents would leave them.
    const double direct = magnitude * 100.0;
    if (!(direct < 1e13)) return nullptr;
    const auto nearest = static_cast<uint64_t>(direct + 0.5);
    if (std::fabs(direct - static_cast<double>(nearest)) < 1e-6) {
        cents = nearest;
    } else {
        const double scaled = finance::roundToCents(magnitude) * 100.0;
        const double whole =
            static_cast<double>(static_cast<uint64_t>(scaled));  // floor: 0 <= scaled < 1e13
        const double fraction = scaled - whole;
        if (std::fabs(fraction - 0.5) < 1e-6 + scaled * 1e-15) return nullptr;
        cents = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    }
    if (cents >= 10'000'000'000'000ULL) return nullptr;  // the general path's business
    char* p = end;
    const auto twoDigits = [&p](unsigned v) {  // v < 100
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * v, 2);
    };
    twoDigits(static_cast<unsigned>(cents % 100));
    *--p = '.';
    uint64_t dollars = cents / 100;
    // Whole groups of three with a comma before each, then the leading group.
    while (dollars >= 1000) {
        const auto group = static_cast<unsigned>(dollars % 1000);
        dollars /= 1000;
        twoDigits(group % 100);
        *--p = static_cast<char>('0' + group / 100);
        *--p = ',';
    }
    const auto lead = static_cast<unsigned>(dollars);
    if (lead >= 100) {
        twoDigits(lead % 100);
        *--p = static_cast<char>('0' + lead / 100);
    } else if (lead >= 10) {
        twoDigits(lead);
    } else {
        *--p = static_cast<char>('0' + lead);
    }
    *--p = '$';
    if (negative && cents != 0) *--p = '-';  // an amount that rounds to 0 has no sign
    return p;
}

}  // namespace

std::string moneyText(Money x) {
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    if (const char* start = fastMoney(x, end))
        return std::string(start, static_cast<size_t>(end - start));
    const bool negative = x < 0.0;
    if (negative) x = -x;
    // The sign is removed before rounding, so amounts round half up whatever their sign;
    // an amount that rounds to 0 has no sign.
    const Money rounded = finance::roundToCents(x);
    return unsignedMoney(rounded, negative && rounded != 0.0);
}

int moneyWidth(Money x) {
    if (!(x < kMoneyTextLimit)) return 7;  // NaN, infinity, or the overflow text
    int k = 0;
    for (double power : kPowersOfTen) {
        if (!(power < x)) break;
        ++k;
    }
    if (k == 0) return 7;
    return 7 + k + (k - 1) / 3;
}

void moneyIntoLine(Money x, std::span<char> line, int pos) {
    // Far enough into the line, the text is built in place (it never needs more than 22
    // characters, and nothing is written when the general path must take it).
    constexpr int kLongestFastText = 22;
    if (pos >= kLongestFastText && static_cast<size_t>(pos) <= line.size() &&
        fastMoney(x, line.data() + pos))
        return;
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    if (const char* start = fastMoney(x, end)) {
        // Only the part that falls inside the line is written.
        long at = static_cast<long>(pos) - (end - start);
        long stop = std::min<long>(pos, static_cast<long>(line.size()));
        if (at < 0) {
            start -= at;
            at = 0;
        }
        if (stop > at) std::memcpy(line.data() + at, start, static_cast<size_t>(stop - at));
        return;
    }
    const std::string text = moneyText(x);
    copyIntoLine(text, line, static_cast<long>(pos) - static_cast<long>(text.size()));
}

std::string moneyTextWithin(Money x, int width) {
    std::string text = moneyText(x);
    const auto fits = [&text, width] { return static_cast<long>(text.size()) <= width; };
    if (fits()) return text;
    std::erase(text, ',');
    if (fits()) return text;
    std::erase(text, '$');
    if (fits()) return text;
    return std::string(static_cast<size_t>(std::max(width, 0)), '*');
}

int roomBefore(std::span<const char> line, int pos) {
    const long size = static_cast<long>(line.size());
    long i = static_cast<long>(pos) - 1;
    long room = 0;
    if (i >= size) {  // past the line's end: nothing there to cover
        room = i - size + 1;
        i = size - 1;
    }
    while (i >= 0 && line[static_cast<size_t>(i)] == ' ') {
        ++room;
        --i;
    }
    if (i >= 0) room = std::max(room - 1, 0L);
    return static_cast<int>(std::min<long>(room, kMaxNumberText));
}

std::string moneyTextForColumn(Money x, std::span<const char> line, int pos) {
    return moneyTextWithin(x, roomBefore(line, pos));
}

void moneyIntoColumn(Money x, std::span<char> line, int pos) {
    const int room = roomBefore(line, pos);
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    // The usual case without building strings: an ordinary amount that fits.
    if (const char* start = fastMoney(x, end); start && end - start <= room) {
        copyIntoLine(std::string_view(start, static_cast<size_t>(end - start)), line,
                     static_cast<long>(pos) - (end - start));
        return;
    }
    const std::string text = moneyTextWithin(x, room);
    copyIntoLine(text, line, static_cast<long>(pos) - static_cast<long>(text.size()));
}

void numberToReport(double x) {
    reportText(fixedText(x, 2).c_str());
}

std::string reportMoneyText(Money x) {
    return unsignedMoney(std::fabs(x), false);
}

void moneyToReport(Money x, int column) {
    const std::string text = reportMoneyText(x);
    reportMoveToColumn(column - static_cast<int>(text.size()));
    reportText(text.c_str());
}

void shortDateText(const finance::PlanDate& date, uint8_t colour, std::FILE* file) {
    char text[finance::kShortDateLength + 3];
    text[0] = ' ';
    finance::shortDateText(date, text + 1);
    text[finance::kShortDateLength + 1] = ' ';
    text[finance::kShortDateLength + 2] = '\0';
    const int row = tui::CursorRow();
    const int column = tui::CursorCol();
    if (column >= 0 && column < tui::kCols) {
        // Cut at the right edge of the screen.
        const std::string visible(text, std::min<size_t>(sizeof text - 1, tui::kCols - column));
        tui::PutText(row, column, colour, visible.c_str());
        tui::SetCursor(row, column + static_cast<int>(visible.size()));
    }
    if (file != nullptr) std::fputs(text, file);
}

}  // namespace report
