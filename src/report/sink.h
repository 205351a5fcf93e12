// The report sink: where printed output goes (a printer port or VALMOR.PRN), page keeping
// within the margins, and the screen writers that show a text as the report prints it.
// What goes to the report is the caller's choice (a printed table is a sink of its own);
// nothing is copied from the screen.
//
// Page layout, with L lines per page and margin m: m blank lines, L - 2m lines of text,
// m blank lines; never a form feed. Settings that leave no room for text and the two
// trailer lines (L <= 2m + 2) print as one continuous run: no margins, no page breaks,
// no padding before the trailer.
#pragma once

#include <string>

namespace report {

// The version text that the first trailer line carries.
inline constexpr const char* kVersionText = " 3.12";
// The name of the report file, in the current directory.
inline constexpr const char* kReportFileName = "VALMOR.PRN";

// Checks, paper prompt, opens the stream, sends the setup string and the header file.
int startPrintJob();  // 0 printing may go on, -1 it may not
// Opens the stream on the selected device unless it is open: the port (after its status
// test when the printer check flag is 0) or VALMOR.PRN, created afresh.
int openReportStream();  // 0 open afterwards, -1 on failure
void closeReportStream();
bool reportStreamOpen();

// Page-keeping writers; they write whenever the stream is open.
void reportChar(int ch);
void reportNewline();
// LF, CR, CR LF and LF CR each end a line; "%%" is one "%"; "%" and the character after
// it are dropped.
void reportText(const char* s);
// reportText for a text whose "%" signs are literal (each is sent as itself).
void reportLiteral(const char* s);
[[gnu::format(printf, 1, 2)]] void reportPrintf(const char* format, ...);
void reportBlanks(int n);  // n + 1 blanks
// Moves the report to column c (a port goes back with CR first when c lies left of the
// report column; the file cannot go back).
void reportMoveToColumn(int c);
// A laid-out table line: reportMoveToColumn(c), reportText(text), then `newlines` line
// ends, with the same bytes. The text holds only printable characters without "%" (label
// columns, money texts, blanks); once the page is begun, a line whose line ends do not end
// the page goes into the output buffer in one piece with them.
void reportTableLine(int c, const char* text, int newlines);
int reportColumn();
int reportLineCount();

// The screen: a text as the report would print it ("%%" one "%"), at the cursor, which
// moves past it.
void screenText(const char* s, int colour);
// The text with every "%" doubled, so the writers that read "%%" as one "%" keep it.
std::string percentEscaped(const char* s);
// screenText for a text whose "%" signs are literal.
void screenLiteral(const char* s, int colour);

// Copies a text file into the report with the top bit of every byte cleared; a file that
// cannot be opened as the user's own regular file, without a symbolic link on the way
// (platform::openOwnFile), is skipped.
void printFileToReport(const char* name);
// Ends a report: line end, footer file, padding, the two trailer lines.
void finishReport();
void flushReport();
// Sends one character to the open stream as it is, outside the page keeping: no margins, no
// line or column count (output that brings its own form feeds, such as the user's guide).
// A line feed still goes out as CR LF.
void reportRawChar(int ch);
// Starts the line count of the page afresh at 0.
void resetReportLineCount();

// Restores the two trailer lines, held scrambled in the program's data. Start-up calls it
// once; later calls do nothing.
void restoreTrailerTexts();
// The trailer lines as they stand (the first is a printf format taking the version text).
const char* trailerFormat();
const char* trailerLine();

// Sink state back to program start (stream closed, new page pending).
void resetReportSink();

}  // namespace report
