// The report sink: where printed output goes (a printer port or VALMOR.PRN), the report
// echo that copies table text to it, page keeping within the margins, and the writers
// that keep the screen cursor and the report column in step.
#pragma once

namespace report {

void setReportEcho(bool on);
bool reportEcho();

int startPrintJob();      // 0 printing may go on, -1 it may not
int openReportStream();   // 0 open afterwards, -1 on failure
void closeReportStream();
bool reportStreamOpen();

void reportChar(int ch);
void reportNewline();
void reportText(const char* s);
[[gnu::format(printf, 1, 2)]] void reportPrintf(const char* format, ...);
void reportBlanks(int n);
void reportToColumn(int c);
int reportColumn();
void gotoColumn(int row, int c);
void echoText(const char* s, int colour);
void nextLine();
void printFileToReport(const char* name);
void finishReport();
void flushReport();

// Sink state back to program start (stream closed, echo off, new page pending).
void resetReportSink();

}  // namespace report
