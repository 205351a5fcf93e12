// Number and money texts: fixed-point numbers, money amounts with "$" and thousands
// commas, the estimated width of a money amount, and the writers that place them in a
// line buffer or in the report.
//
// Every text here is at most 79 characters. An amount too large for that, an infinity or
// NaN gives an overflow text of asterisks instead of digits: "*" with the decimals as "*"
// ("*.**" for two), and for money "$*.**" or "-$*.**".
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "finance/dates.h"
#include "finance/kernel.h"

namespace report {

using finance::Money;

// The longest text these conversions produce.
inline constexpr size_t kMaxNumberText = 79;
// Decimals beyond this are not produced; fewer than 0 count as 0.
inline constexpr int kMaxDecimals = 20;
// Money amounts of this size or more (in absolute value, after rounding) give the
// overflow text: anything below fits in 79 characters with sign, "$" and commas.
inline constexpr double kMoneyTextLimit = 1e55;

// The digits of |x| with d decimals and a leading "0" below 1: integer digits, "." and d
// decimals (no "." when d = 0); no sign, no grouping; rounded to d decimals by the
// standard fixed-point conversion. A value below 1 is converted as 1 + |x| and its first
// digit made "0" (or "1" when the rounding carried into it: 0.999 with 2 decimals is
// "1.00").
std::string fixedText(double x, int decimals);

// Writes fixedText(x, d) left-aligned from line position pos and, when d = 0, w + 1 blanks
// after it. No terminator is written; positions outside the line are not written.
void labelNumber(double x, std::span<char> line, int pos, int width, int decimals);

// The money text: optional "-", "$", the integer digits grouped by "," in threes, "." and
// two decimals, always rounded to cents first with the sign removed (roundToCents). 0 gives
// $0.00, 999.999 $1,000.00, -1234.5 -$1,234.50, -0.004 $0.00 (no sign on a zero), 2.675 $2.67.
std::string moneyText(Money x);

// The estimated width W of the money text, for placing amounts: with k the number of the
// powers 10, 100, 1000, ... strictly below x, W = 7 when k = 0, else 7 + k + (k − 1) / 3.
// Negative amounts and NaN give 7, and so do amounts whose text is the overflow text.
int moneyWidth(Money x);

// Writes moneyText(x) into a line so that its last character is at position pos − 1. No
// terminator is written; positions outside the line are not written.
void moneyIntoLine(Money x, std::span<char> line, int pos);

// The money text of x in at most width characters where it can be: the whole text when it
// fits; else without its thousands separators ("$1264305.63"); else without "$" as well
// ("1264305.63", "-1264305.63"); the sign and every digit stay. An amount whose digits
// alone are wider than width gives width asterisks (none for a width below 1): a column
// too narrow for its amount is marked, never overrun.
std::string moneyTextWithin(Money x, int width);

// The room a text ending at position pos − 1 of a line has: the blanks left of pos up to
// the nearest character already in the line, less one blank that keeps it apart from that
// character (all of them when they reach the line's start). Positions past the line's end
// count as blanks; 0 when pos is not past the line's start.
int roomBefore(std::span<const char> line, int pos);

// The text moneyIntoColumn writes: moneyTextWithin(x, roomBefore(line, pos)).
std::string moneyTextForColumn(Money x, std::span<const char> line, int pos);

// A table's amount in its column: as moneyIntoLine, the text made to fit the room left of
// pos (moneyTextForColumn), so that an amount wider than its column never covers the
// label or amount before it. Amounts that fit are written exactly as moneyIntoLine
// writes them. Columns are filled from left to right.
void moneyIntoColumn(Money x, std::span<char> line, int pos);

// "00" to "99": the two digits of v at kDigitPairs + 2 v, for texts built in integers.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Report writers (nothing happens while no report stream is open).

// fixedText(x, 2) at the report's current column.
void numberToReport(double x);
// The money text of |x| without its sign and without the cent rounding (the fixed-point
// conversion rounds to two decimals), after moving the report to column c − L, L being
// the text's length.
void moneyToReport(Money x, int column);
// The text moneyToReport writes for x.
std::string reportMoneyText(Money x);

// The short date written at the cursor as twelve characters, one blank before and after
// the ten of finance::shortDateText, in the colour; the cursor moves past it. When file
// is given the same twelve characters are appended to it.
void shortDateText(const finance::PlanDate& date, uint8_t colour, std::FILE* file = nullptr);

}  // namespace report
