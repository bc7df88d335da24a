#pragma once
#include <string>

// What is wrong with `text` as a song time given on the command line ("12.5": seconds,
// fractions kept, 0 or more); empty when it is one.
std::string songTimeProblem(const std::string& text);
