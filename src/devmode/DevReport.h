#pragma once
#include <string>

// Says one thing the development mode did or found, as one line on standard output
// ("dev: paused at 12.345 s"), so that a person at the terminal and a test reading the
// output see every step.
void devReport(const std::string& text);

// A command's answer, said when it is a failure: "error: no bpm" is printed as "dev: no bpm".
// A key or a click has nobody waiting for its answer, only the person at the terminal.
void devReportFailure(const std::string& answer);

// Prints `line` on standard output as a line of its own: the answers of the control channel.
void devPrintLine(const std::string& line);

// The demo was loaded: a type may have written to standard output without ending its
// line (the dot matrix's kept dump of its picture), so the next line printed starts on a
// line of its own, and a program reading the output finds it whole.
void devAfterDemoLoad();

// A song time as the development mode shows it: seconds with three decimals, "12.345 s".
std::string shownTime(double seconds);
