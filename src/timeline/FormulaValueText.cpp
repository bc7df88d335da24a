/*
 * Goes through float and std::to_chars in fixed notation, the shortest text that round-trips that
 * float.
 */
#include "FormulaValueText.h"

#include <charconv>

void formatFormulaValue(double value, std::string& text) {
    char digits[64];
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits, static_cast<float>(value), std::chars_format::fixed);
    text.assign(digits, written.ptr);
}
