/*
 * Judges script values as the player converts them and words each mismatch as a warning, with an
 * optional hint. judgeValue checks that a text has the right form for its parameter kind.
 * judgeRange compares the player's actual reading with the declared bounds. readModifier runs the
 * effect's own expression tokenizer on a modifier formula to find the band or number it reads. The
 * local helpers trim, lower-case and test a text's numeric form, while wholeReading and
 * decimalReading repeat the lenient atoi and atof readings that the messages quote.
 */
#include "ValueRules.h"

#include "CEffect.h"
#include "Diagnostics.h"
#include "DidYouMean.h"
#include "MathExpression.h"
#include "MusicBands.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string trimmed(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Whether the whole text, blanks around it aside, is one decimal number.
bool isDecimal(const std::string& value) {
    const std::string number = trimmed(value);
    if (number.empty()) return false;
    char* end = nullptr;
    std::strtod(number.c_str(), &end);
    // strtod stops at the first character it cannot use, so the text counts as one number only
    // when every character was consumed: "12px" fails here although atof reads it as 12. Forms
    // strtod accepts, such as "1e3" or hexadecimal, pass.
    return end == number.c_str() + number.size();
}

// Whether the whole text, blanks around it aside, is a whole number that fits an int.
bool isWhole(const std::string& value) {
    const std::string number = trimmed(value);
    if (number.empty()) return false;
    // One leading sign is skipped. A lone "+" or "-" leaves no digits and is rejected on the next
    // line.
    std::size_t digits = number[0] == '-' || number[0] == '+' ? 1 : 0;
    if (digits == number.size()) return false;
    for (std::size_t i = digits; i < number.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(number[i]))) return false;
    }
    // errno is cleared so that ERANGE reflects only this strtol call. The int bounds matter where
    // long is wider than int: "3000000000" passes the digit test but fails against INT_MAX.
    errno = 0;
    const long parsed = std::strtol(number.c_str(), nullptr, 10);
    return errno != ERANGE && parsed >= INT_MIN && parsed <= INT_MAX;
}

// The player's own reading.
int wholeReading(const std::string& value) {
    // atoi skips leading blanks and stops at the first non-digit, so "7x" reads 7 and "x" reads 0.
    return std::atoi(value.c_str());
}

float decimalReading(const std::string& value) {
    return static_cast<float>(std::atof(value.c_str()));
}

ValueProblem judgeFlag(const std::string& name, const std::string& value) {
    // Compared untrimmed and case-sensitively, so " yes" and "Yes" both leave the flag off.
    if (value == "yes") return {};
    const std::string lower = lowerCase(trimmed(value));
    // Texts that plainly mean off are compared trimmed and lower-cased, and stay silent because
    // the player reads them as off as intended. Any other text, such as "true", is warned about
    // because it is also read as off.
    for (const char* meansOff : {"", "no", "false", "off", "0"}) {
        if (lower == meansOff) return {};
    }
    return {quoted(value) + " is not \"yes\": the flag " + quoted(name) + " is off",
            "only the exact text \"yes\" turns it on"};
}

std::vector<std::string> bandVariableNames() {
    std::vector<std::string> names;
    // The name of every band from 0 to spectrumBandCount - 1, offered as candidates for the
    // did-you-mean hint.
    for (int band = 0; band < spectrumBandCount; ++band) names.push_back(bandVariableName(band));
    return names;
}

}  // namespace

// Each message quotes the player's reading: a Real "12px" for "size" gives "\"12px\" is not a
// number: \"size\" reads 12".
ValueProblem judgeValue(const std::string& name, ParamKind kind, const std::string& value) {
    switch (kind) {
    case ParamKind::Real:
    case ParamKind::Colour:
        if (isDecimal(value)) return {};
        return {quoted(value) + " is not a number: " + quoted(name) + " reads " + shownNumber(decimalReading(value))};
    case ParamKind::Whole:
        if (isWhole(value)) return {};
        return {quoted(value) + " is not a whole number: " + quoted(name) + " reads " +
                std::to_string(wholeReading(value))};
    // A negative count is shown through its unsigned conversion: with a 32-bit unsigned, "-1" is
    // reported as reading 4294967295.
    case ParamKind::Count:
        if (!isWhole(value)) {
            return {quoted(value) + " is not a whole number: " + quoted(name) + " reads " +
                    std::to_string(static_cast<unsigned>(wholeReading(value)))};
        }
        if (wholeReading(value) < 0) {
            return {quoted(value) + " is negative: " + quoted(name) + " reads " +
                    std::to_string(static_cast<unsigned>(wholeReading(value)))};
        }
        return {};
    case ParamKind::Flag: return judgeFlag(name, value);
    case ParamKind::Text:
    case ParamKind::Blending:
    case ParamKind::File: return {};
    }
    // Reached only by an enum value outside the listed kinds.
    return {};
}

ValueProblem judgeRange(const ParamDecl& param, const std::string& value) {
    if (!param.range.bounded) return {};
    double number = 0;
    switch (param.kind) {
    case ParamKind::Real:
    case ParamKind::Colour: number = decimalReading(value); break;
    case ParamKind::Whole: number = wholeReading(value); break;
    // Uses the same readings as judgeValue, so the range is tested on what the player actually
    // uses, even for a text already warned about. A wrapped negative count lands far above most
    // upper bounds.
    case ParamKind::Count: number = static_cast<unsigned>(wholeReading(value)); break;
    default: return {};
    }
    const ParamRange& range = param.range;
    // Both bounds are inclusive.
    if (number >= range.low && number <= range.high) return {};
    const std::string outside =
        quoted(value) + " is outside " + shownNumber(range.low) + " to " + shownNumber(range.high) + ": ";
    // For a range of 0 to 1, "1.5" is reported as using 1.
    if (range.clamped) {
        return {outside + quoted(param.keyword) + " uses " + shownNumber(std::clamp(number, range.low, range.high))};
    }
    // The declared rule is a C string; when it is empty the generic wording stands in.
    const std::string rule = *range.rule ? range.rule : "the type treats it in its own way";
    return {outside + rule};
}

ModifierReading readModifier(const std::string& formula) {
    ModifierReading reading;
    // An empty formula reads no band and has no problem.
    if (formula.empty()) return reading;
    // The effect's own evaluator: the first token and its class, exactly as a frame reads them.
    MathExpression evaluator;
    std::string rest;
    const std::string token = evaluator.findToken(formula, &rest);
    const int tokenType = evaluator.findTokenType(token);
    // The code treats an empty first token as a formula that starts with a blank, which evaluates
    // to 0.
    if (token.empty()) {
        reading.problem = {"the modifier " + quoted(formula) + " starts with a blank: it evaluates to 0",
                           "remove the leading blank"};
        return reading;
    }
    if (tokenType == MathExpression::TokenVariable) {
        // bandOfVariable gives a negative value for a variable that is not a band.
        reading.band = bandOfVariable(token);
        if (reading.band < 0) {
            reading.problem = {quoted(token) + " is not a band: the modifier evaluates to 0",
                               didYouMean(token, bandVariableNames())};
            return reading;
        }
    } else if (tokenType != MathExpression::TokenNumber) {
        reading.problem = {quoted(token) + " is neither a number nor a band: the modifier evaluates to 0",
                           "write a band, m#fft0 to m#fft9, or a number"};
        return reading;
    } else if (!isDecimal(token)) {
        reading.problem = {"the modifier " + quoted(token) + " reads " + shownNumber(decimalReading(token))};
        return reading;
    }
    // Any text after the token is a second problem, but the band found is kept in the reading. For
    // a number, the band stays -1.
    if (token.size() < formula.size()) {
        reading.problem = {"only " + quoted(token) + " of the modifier " + quoted(formula) +
                               " is read: the text after the first blank is ignored",
                           "a modifier is one band or one number"};
    }
    return reading;
}
