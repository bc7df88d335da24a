#pragma once
#include <string>

// Says one thing the development mode did or found, as one line on standard output
// ("dev: paused at 12.345 s"), so that a person at the terminal and a test reading the
// output see every step.
void devReport(const std::string& text);

// A song time as the development mode shows it: seconds with three decimals, "12.345 s".
std::string shownTime(double seconds);
