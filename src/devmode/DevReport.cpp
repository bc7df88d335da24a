/*
 * Prints the development mode's lines on standard output, each starting a line of its own.
 * devAfterDemoLoad sets a flag, and the next devPrintLine first ends any line left open, then
 * clears it.
 */
#include "DevReport.h"

#include "ShownText.h"

#include <cstdio>
#include <iostream>

namespace {

bool lineMayBeOpen = false;

}  // namespace

void devPrintLine(const std::string& line) {
    // Flushing C stdio first keeps a type's unfinished printf output ahead of the newline and the
    // new line.
    std::fflush(stdout);
    if (lineMayBeOpen) std::cout << '\n';
    lineMayBeOpen = false;
    std::cout << line << std::endl;
}

void devReport(const std::string& text) {
    devPrintLine("dev: " + shownText(text));
}

void devReportFailure(const std::string& answer) {
    const std::string failure = "error: ";
    if (answer.compare(0, failure.size(), failure) == 0) devReport(answer.substr(failure.size()));
}

void devAfterDemoLoad() {
    lineMayBeOpen = true;
}

std::string shownTime(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", seconds);
    return text;
}
