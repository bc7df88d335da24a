#pragma once
#include <cstdlib>
#include <string>

// The value of one script parameter, read as the player reads values: numbers as atof/atoi
// read them (text that is no number gives 0), a flag on only for the exact value "yes".
class ParamReader {
public:
    explicit ParamReader(const std::string& value) : value(value) {}

    float asReal() const { return static_cast<float>(std::atof(value.c_str())); }
    int asInteger() const { return std::atoi(value.c_str()); }
    // Whole numbers kept unsigned: a negative text wraps, as the counts of the script do.
    unsigned asCount() const { return static_cast<unsigned>(std::atoi(value.c_str())); }
    bool asFlag() const { return value == "yes"; }
    const std::string& asText() const { return value; }

private:
    const std::string& value;
};
