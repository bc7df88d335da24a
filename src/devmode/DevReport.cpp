#include "DevReport.h"

#include <cstdio>
#include <iostream>

void devReport(const std::string& text) {
    std::cout << "dev: " << text << std::endl;
}

std::string shownTime(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", seconds);
    return text;
}
