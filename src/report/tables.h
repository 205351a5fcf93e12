// Schedule tables: the pieces every period-by-period table shares. The OutputFormat that
// chooses between period numbers and calendar dates, the TableContext a table carries (its
// frequency, format and working date), the column heading with its dashed underline, the
// label at the start of each row, the divider rule between a calculator's form and its
// table area, and the calendar-year subtotal line of dated tables.
//
// Nothing here reads the table frequency or a working date from program-wide state: a
// table builds its TableContext once and passes it to the labels, the heading and the date
// stepping, so one table can never print with another table's labels.
//
// Table rows are built in a TableLine: 80 blanks, the label from position 1 (position 0
// stays blank so that the label stands under the heading's first character when the row
// is written one column left of the heading), the amounts placed with moneyIntoLine.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "finance/dates.h"
#include "finance/frequency.h"
#include "finance/kernel.h"

namespace report {

// How table rows are labelled (a SetupConfig field, chosen in the setup menu).
enum OutputFormat : int {
    OF_PERIOD_NUMBERS = 0,  // year, month (or week) within the year, payment number
    OF_CALENDAR_DATES = 1,  // the payment's calendar date; forms ask for a first date
};

// The OutputFormat in force. Any stored value other than 0 counts as calendar dates.
OutputFormat outputFormat();
// True when tables label their rows with calendar dates.
bool showsDates();

// ---- Table lines ------------------------------------------------------------------------

inline constexpr int kTableLineSize = 80;
using TableLine = std::array<char, kTableLineSize + 1>;  // 80 characters and a NUL

// 80 blanks and a terminating NUL.
void clearTableLine(TableLine& line);
// Ends the line after position lastPos (so it holds lastPos + 1 characters).
void cutTableLine(TableLine& line, int lastPos);

// ---- The table context -------------------------------------------------------------------

// What a table's labels, heading and date stepping depend on, fixed when the table starts.
struct TableContext {
    int frequency = finance::FREQ_MONTHLY;    // the table frequency (a Frequency index)
    OutputFormat format = OF_PERIOD_NUMBERS;  // period numbers or calendar dates
    finance::PlanDate date{};                 // working date: the date of the current row
    int firstDay = 1;  // day of month of the table's first date (semi-monthly stepping)

    bool showsDates() const { return format == OF_CALENDAR_DATES; }
};

// A context for a table of the given frequency whose first date is firstDate, labelled by
// the OutputFormat in force.
TableContext tableContext(int frequency, const finance::PlanDate& firstDate);

// Moves the working date one period on, to the date of payment (or deposit) number k
// (finance::advancePlanDate with the context's frequency and first day).
void advanceTableDate(TableContext& ctx, finance::PeriodCount k);

// ---- Headings, labels, dividers ---------------------------------------------------------

// The count column of a heading's label columns.
inline constexpr const char* kPaymentNumber = "Pmt#";  // loans and withdrawals
inline constexpr const char* kDepositNumber = "Dep#";  // deposits and single sums

// The 12 label-column characters a heading starts with, by the context's format and
// frequency: "Yr  Mo  " or "Yr  Wk  " (Bi-Weekly, Weekly) and the count label ("Pmt#",
// "Dep#"), or "Year Mon Day" with dates.
std::string headingLabelColumns(const TableContext& ctx, const char* countLabel);

// The underline of a heading: every non-blank character becomes "-", then every single
// blank between two dashes becomes "-" (runs of two or more blanks stay blank).
void underlineOf(const char* heading, char* out, size_t size);

// Draws a column heading at the screen cursor in Output Title colour (taken up to 83
// characters), its underline one row down at the same column; the cursor is left after
// the underline. (A printed table writes its heading through its own sink.)
void drawColumnHeading(const char* heading);
// A heading with its first 12 characters replaced by headingLabelColumns(ctx, countLabel)
// (taken up to 83 characters), and the underline of a heading (underlineOf).
std::string tableHeading(const TableContext& ctx, const char* heading, const char* countLabel);
std::string headingUnderline(const char* heading);

// Writes the label of payment number p + 1 into a table line.
//  - Period numbers: the year p / P + 1 at position 1 (width 3), the month or week number
//    within the year at position 5 (width 3), the payment number p + 1 at position 10
//    (width 4). Month or week by table frequency: Annual 12; Semi-Annual (6p mod 12) + 6;
//    Quarterly (3p mod 12) + 3; Monthly (p mod 12) + 1; Semi-Monthly ((p div 2) mod 12)
//    + 1; Bi-Weekly (2p mod 52) + 2; Weekly (p mod 52) + 1. Arithmetic is on 16 bits.
//  - Calendar dates, from the context's working date: the four-digit year at position 1, the month
//    abbreviation at 6 to 8, the day at 10 (width 2), shown as the month's last day when
//    the stored day is larger (1989 April 31 is labelled 1989 APR 30).
void writePeriodLabel(const TableContext& ctx, std::span<char> line, finance::PeriodCount p);

// A schedule row: the label of payment p + 1, then each amount as money whose last
// character stands at line position ends[j] (amounts and ends of the same count).
void fillMoneyRow(const TableContext& ctx, TableLine& line, finance::PeriodCount p,
                  std::span<const int> ends, std::span<const finance::Money> amounts);

// A horizontal rule across a framed window on row, from column left to column right, in
// the attribute of the cell at (row, left). Whether the frame there is single-lined (its
// character is B3h, C3h or C6h) and the style's parity choose the characters:
//   single, odd style:  C3h C4h ... C4h B4h      single, even style: C6h CDh ... CDh B5h
//   other,  odd style:  C7h C4h ... C4h B6h      other,  even style: CCh CDh ... CDh B9h
// Screen only.
void drawDivider(int row, int left, int right, int style);

// ---- Year subtotals ---------------------------------------------------------------------

// The calendar-year subtotal line of a dated table. The template starts with "1981", over
// which the year's four digits are written (the blank after them stays).
//  - Screen: the template at (screenRow, screenCol) in Output Title colour, each amount as
//    money in Output Values colour, its last character in screenEnds[i].
//  - Printed: the same template with the amounts written into it so that their last
//    characters stand at line positions lineEnds[i]; the line ends after the template or
//    the last amount, whichever is further, and is written from report column
//    reportColumn.
struct YearSubtotalLine {
    const char* templateText = "";
    int year = 0;
    int count = 0;  // amounts used, 0 to 2
    std::array<finance::Money, 2> amounts{};
    std::array<int, 2> screenEnds{};
    std::array<int, 2> lineEnds{};
    int screenRow = 23;
    int screenCol = 3;
    int reportColumn = 1;
};

// The printed line of a subtotal (without the column move).
void yearSubtotalText(const YearSubtotalLine& subtotal, TableLine& line);
// The subtotal on the screen.
void drawYearSubtotal(const YearSubtotalLine& subtotal);

}  // namespace report
