#pragma once
#include <map>
#include <string>

// What one modifier gave its parameter on the effect's last frame (format 2: one that
// compiled).
struct FormulaReading {
    // False until the effect plays a frame after the modifier compiled.
    bool played = false;
    std::string expression;
    // The value the resource received, after smoothing (format 1: the effect's value times
    // the modifier's).
    double sent = 0;
    // The value before smoothing; the static value on a frame the expression gave no number.
    double unsmoothed = 0;
};

// By parameter name.
using FormulaReadings = std::map<std::string, FormulaReading>;
