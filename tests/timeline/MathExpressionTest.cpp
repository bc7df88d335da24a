/*
 * Checks MathExpression, which evaluates only the first space-separated token of a formula. A
 * number token gives its value, a name token gives the variable of that name or 0, and any other
 * token gives 0. value() caches its result behind a valid flag that setExpression and setVar
 * clear, while parse evaluates a text without touching that cache. findToken splits at the first
 * space, findTokenType classes a token by its characters, and variables form a case-sensitive map.
 */
#include "MathExpression.h"

#include <gtest/gtest.h>

#include <vector>

TEST(MathExpression, FormulasEvaluateToTheirFirstOperand) {
    struct Case {
        const char* formula;
        float expected;
    };
    // "1.5.3" reads 1.5 and "1a2" reads 1, while "3px" and "12a" read 0 because those tokens fall
    // into type 4 below. A leading space leaves an empty first token, so " m#fft3" gives 0, and
    // "M#fft3" misses the set name by case.
    const std::vector<Case> cases = {
        {"2.5", 2.5f},       {"-1", -1.0f},     {".5", 0.5f},
        {"+4", 4.0f},        {"5#", 5.0f},      {"1e3", 1000.0f},
        {"1e5", 100000.0f},  {"1.5.3", 1.5f},   {"1a2", 1.0f},
        {"3px", 0.0f},       {"12a", 0.0f},     {"x1", 7.0f},
        {"_a", 3.0f},        {"m#fft3", 0.25f}, {"m#fft3 and anything after the blank", 0.25f},
        {"m#fft3  ", 0.25f}, {" m#fft3", 0.0f}, {"m#fft42", 0.0f},
        {"M#fft3", 0.0f},    {"unknown", 0.0f}, {"", 0.0f},
        {"#", 0.0f},         {"-", 0.0f},       {"@x", 0.0f},
        {"\xC3\xA9", 0.0f},
    };
    MathExpression expression;
    expression.setVar("x1", 7.0f);
    expression.setVar("_a", 3.0f);
    expression.setVar("m#fft3", 0.25f);
    for (const Case& c : cases) {
        expression.setExpression(c.formula);
        EXPECT_FLOAT_EQ(expression.value(), c.expected) << "formula \"" << c.formula << "\"";
        EXPECT_FLOAT_EQ(expression.parse(c.formula), c.expected) << "parse of \"" << c.formula << "\"";
    }
}

TEST(MathExpression, TokenTypesFollowTheCharacterClasses) {
    struct Case {
        const char* token;
        int expected;
    };
    // Name tokens begin with a byte from 'A' to 'z', so '[' and '`' count but '@' and '{' do not,
    // or with '#' followed by such a byte. Tokens led by a digit, sign or dot are type 1 or 4
    // according to the later characters, as these cases pin.
    const std::vector<Case> cases = {
        {"", -1},
        {"#", -1},
        {"-.", -1},
        {"{", -1},
        {"@", -1},
        {"\x80", -1},
        {"7", 1},
        {"-7", 1},
        {".5", 1},
        {"1@", 1},
        {"1e5", 1},
        {"1a2", 1},
        {"1{", 1},
        {"abc", 3},
        {"A", 3},
        {"z", 3},
        {"[", 3},
        {"`", 3},
        {"a1", 3},
        {"#a", 3},
        {"m#fft", 3},
        {"12a", 4},
        {"1e", 4},
        {"1e.", 4},
        {"1\xFF"
         "a",
         4},
        {"9_", 4},
    };
    MathExpression expression;
    for (const Case& c : cases) {
        EXPECT_EQ(expression.findTokenType(c.token), c.expected) << "token \"" << c.token << "\"";
    }
}

TEST(MathExpression, FindTokenEmptiesRestOnlyWithoutABlank) {
    struct Case {
        const char* text;
        const char* token;
        const char* rest;
    };
    // rest is overwritten only when no space is found; a tab is not a separator.
    const std::vector<Case> cases = {
        {"abc def", "abc", "untouched"},
        {"abc", "abc", ""},
        {" abc", "", "untouched"},
        {"", "", ""},
        {"a\tb", "a\tb", ""},
    };
    MathExpression expression;
    for (const Case& c : cases) {
        std::string rest = "untouched";
        EXPECT_EQ(expression.findToken(c.text, &rest), c.token) << "text \"" << c.text << "\"";
        EXPECT_EQ(rest, c.rest) << "text \"" << c.text << "\"";
    }
}

// An unset name reads 0, a name with a trailing space is a different name, and setting a name
// again replaces it rather than adding a new entry.
TEST(MathExpression, VariablesAreExactCaseSensitiveAndOverwritten) {
    MathExpression expression;
    EXPECT_EQ(expression.findVariable("a"), 0.0f);
    expression.setVar("a", 1.0f);
    expression.setVar("A", 2.0f);
    expression.setVar("a", 5.0f);
    EXPECT_EQ(expression.findVariable("a"), 5.0f);
    EXPECT_EQ(expression.findVariable("A"), 2.0f);
    EXPECT_EQ(expression.findVariable("a "), 0.0f);
    EXPECT_EQ(expression.variables.size(), 2u);
}

// Assigning formula directly does not clear the cache, but setVar always does, even with an
// unchanged value; that is what makes the next value() pick up "9".
TEST(MathExpression, ValueIsCachedUntilTheFormulaOrAVariableIsSet) {
    MathExpression expression("v");
    EXPECT_FALSE(expression.valid);
    expression.setVar("v", 2.0f);
    EXPECT_EQ(expression.value(), 2.0f);
    EXPECT_TRUE(expression.valid);

    // The formula text changed behind the cache's back: the cached value still answers.
    expression.formula = "9";
    EXPECT_EQ(expression.value(), 2.0f);
    EXPECT_EQ(expression.value(), 2.0f);

    // Setting a variable to the value it already has still forces a new evaluation.
    expression.setVar("v", 2.0f);
    EXPECT_FALSE(expression.valid);
    EXPECT_EQ(expression.value(), 9.0f);

    // A variable set after the formula is replaced is seen by the next value.
    expression.setExpression("w");
    expression.setVar("w", 4.0f);
    EXPECT_EQ(expression.value(), 4.0f);
    expression.setVar("w", 6.0f);
    EXPECT_EQ(expression.value(), 6.0f);
}

// parse evaluates its argument on its own, so the cached 3 and the valid flag survive.
TEST(MathExpression, ParseLeavesTheCacheAlone) {
    MathExpression expression("3");
    EXPECT_EQ(expression.value(), 3.0f);
    EXPECT_EQ(expression.parse("8"), 8.0f);
    EXPECT_TRUE(expression.valid);
    EXPECT_EQ(expression.value(), 3.0f);
}

TEST(MathExpression, FreshEvaluatorHasNoFormula) {
    MathExpression expression;
    EXPECT_EQ(expression.formula, "");
    EXPECT_TRUE(expression.variables.empty());
    EXPECT_EQ(expression.value(), 0.0f);
}
