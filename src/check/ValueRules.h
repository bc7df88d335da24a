#pragma once
#include "ParamTable.h"

#include <string>

// What is wrong with a text the player will read, in words for a warning; empty when the
// player reads what the text says.
struct ValueProblem {
    std::string text;
    std::string hint{};

    bool found() const { return !text.empty(); }
};

// A value of `kind` for the parameter `name`, judged as the player converts it: a decimal
// as atof reads it ("12px" reads 12, "abc" reads 0), a whole number as atoi does, a count
// wrapped to unsigned, a flag on only for the exact "yes". Texts, files and blending names
// are not judged here.
ValueProblem judgeValue(const std::string& name, ParamKind kind, const std::string& value);

// A number outside the range the parameter declares: what the type does with it (the
// value it clamps to, or the declared rule).
ValueProblem judgeRange(const ParamDecl& param, const std::string& value);

// How a modifier formula is evaluated: the band it reads (-1 for none) and, when the
// evaluator reads the text otherwise than it looks, why.
struct ModifierReading {
    int band = -1;
    ValueProblem problem;
};
ModifierReading readModifier(const std::string& formula);
