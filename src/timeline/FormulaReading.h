#pragma once
#include <map>
#include <string>

// What one compiled format-2 modifier gave its parameter on the effect's last frame.
struct FormulaReading {
    // False until the effect plays a frame after the modifier compiled.
    bool played = false;
    std::string expression;
    // The value the resource received, after smoothing.
    double sent = 0;
    // The value before smoothing; the static value on a frame the expression gave no number.
    double unsmoothed = 0;
};

// By parameter name.
using FormulaReadings = std::map<std::string, FormulaReading>;
