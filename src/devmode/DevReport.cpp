#include "DevReport.h"

#include <cstdio>
#include <iostream>

namespace {

bool lineMayBeOpen = false;

}  // namespace

void devPrintLine(const std::string& line) {
    std::fflush(stdout);
    if (lineMayBeOpen) std::cout << '\n';
    lineMayBeOpen = false;
    std::cout << line << std::endl;
}

void devReport(const std::string& text) {
    devPrintLine("dev: " + text);
}

void devAfterDemoLoad() {
    lineMayBeOpen = true;
}

std::string shownTime(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", seconds);
    return text;
}
