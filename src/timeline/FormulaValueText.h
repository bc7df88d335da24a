#pragma once
#include <string>

// The text a format-2 modifier's value reaches its resource as: the shortest fixed-notation
// text that reads back as the same float. Whole-number parameters read the integer part of
// it, as they do of format 1's text, and no exponent cuts their reading short. Written into
// `text` so a caller can reuse its buffer every frame.
void formatFormulaValue(double value, std::string& text);
