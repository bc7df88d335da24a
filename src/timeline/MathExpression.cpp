#include "MathExpression.h"

#include <cstdlib>
#include <utility>

namespace {

enum CharClass { Digit, Letter, Other };

CharClass classify(unsigned char c) {
    if (c >= 48 && c <= 57) return Digit;
    // Codes 65..122: the capitals, [ \ ] ^ _ ` and the small letters.
    if (c >= 65 && c <= 122) return Letter;
    return Other;
}

}  // namespace

MathExpression::MathExpression() : valid(false), cachedValue(0.0f) {}

MathExpression::MathExpression(std::string text) : MathExpression() {
    setExpression(std::move(text));
}

void MathExpression::setExpression(std::string text) {
    formula = std::move(text);
    valid = false;
}

void MathExpression::setVar(const std::string& name, float value) {
    // Set every frame for every band: an existing entry is updated in place.
    const auto found = variables.find(name);
    if (found != variables.end()) {
        found->second = value;
    } else {
        variables.emplace(name, value);
    }
    valid = false;
}

float MathExpression::value() {
    if (!valid) {
        cachedValue = parse(formula);
        valid = true;
    }
    return cachedValue;
}

float MathExpression::parse(const std::string& text) {
    std::string rest;
    const std::string token = findToken(text, &rest);
    switch (findTokenType(token)) {
    case TokenNumber: return static_cast<float>(std::atof(token.c_str()));
    case TokenVariable: return findVariable(token);
    default: return 0.0f;
    }
}

std::string MathExpression::findToken(const std::string& text, std::string* rest) {
    const std::string::size_type blank = text.find(' ');
    if (blank == std::string::npos) {
        if (rest) rest->clear();
        return text;
    }
    return text.substr(0, blank);
}

int MathExpression::findTokenType(const std::string& token) {
    // A letter before any digit makes a variable for good; after a digit it makes the
    // token mixed until the next digit turns it back into a number (so 1e5 is a number).
    int state = TokenNone;
    for (unsigned char c : token) {
        const CharClass kind = classify(c);
        switch (state) {
        case TokenNone:
            if (kind == Digit)
                state = TokenNumber;
            else if (kind == Letter)
                state = TokenVariable;
            break;
        case TokenNumber:
            if (kind == Letter) state = TokenMixed;
            break;
        case TokenMixed:
            if (kind == Digit) state = TokenNumber;
            break;
        default: break;
        }
    }
    return state;
}

float MathExpression::findVariable(const std::string& name) {
    const auto found = variables.find(name);
    return found == variables.end() ? 0.0f : found->second;
}
