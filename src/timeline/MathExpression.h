#pragma once
#include <map>
#include <string>

// Evaluates a modifier formula: a single operand, either a decimal number or the name of
// a variable. Only the text before the first blank counts; anything else evaluates to 0.
class MathExpression {
public:
    // Token classes reported by findTokenType.
    enum TokenType { TokenNone = -1, TokenNumber = 1, TokenVariable = 3, TokenMixed = 4 };

    MathExpression();
    explicit MathExpression(std::string text);

    void setExpression(std::string text);
    // Also invalidates the cache when the value is unchanged.
    void setVar(const std::string& name, float value);
    // Cached until the next setExpression or setVar.
    float value();

    float parse(const std::string& text);
    // The text before the first blank. `rest` is emptied only when there is no blank.
    std::string findToken(const std::string& text, std::string* rest);
    int findTokenType(const std::string& token);
    float findVariable(const std::string& name);

    bool valid;
    float cachedValue;
    std::string formula;
    std::map<std::string, float> variables;
};
