#include "DevReport.h"

#include "ShownText.h"

#include <cstdio>
#include <iostream>

void devReport(const std::string& text) {
    std::cout << "dev: " << shownText(text) << std::endl;
}

std::string shownTime(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", seconds);
    return text;
}
