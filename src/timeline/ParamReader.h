#pragma once
#include "CPoint.h"

#include <cstdlib>
#include <string>

// Keeps each resource type's setParam a readable table of keyword -> field:
//
//     ParamReader param(name, value);
//     param.real("r", color.x) || param.real("speed_x", speedX) || param.flag("clean", clean);
//
// Each reader converts only when the keyword matches exactly (case matters) and says
// whether it did. Numbers are read as atof/atoi read them (text that is no number gives 0);
// a flag is on only for the exact value "yes".
class ParamReader {
public:
    ParamReader(const std::string& name, const std::string& value) : name(name), value(value) {}

    bool is(const char* key) const { return name == key; }

    bool real(const char* key, float& field) const {
        if (!is(key)) return false;
        field = static_cast<float>(std::atof(value.c_str()));
        return true;
    }
    bool integer(const char* key, int& field) const {
        if (!is(key)) return false;
        field = std::atoi(value.c_str());
        return true;
    }
    // Whole numbers kept unsigned: a negative text wraps, as the counts of the script do.
    bool count(const char* key, unsigned& field) const {
        if (!is(key)) return false;
        field = static_cast<unsigned>(std::atoi(value.c_str()));
        return true;
    }
    bool flag(const char* key, bool& field) const {
        if (!is(key)) return false;
        field = value == "yes";
        return true;
    }
    // The colour keywords "r", "g", "b", "a" into x, y, z, w.
    bool colour(CPoint& field) const {
        return real("r", field.x) || real("g", field.y) || real("b", field.z) || real("a", field.w);
    }
    bool text(const char* key, std::string& field) const {
        if (!is(key)) return false;
        field = value;
        return true;
    }

    float asReal() const { return static_cast<float>(std::atof(value.c_str())); }
    int asInteger() const { return std::atoi(value.c_str()); }
    unsigned asCount() const { return static_cast<unsigned>(std::atoi(value.c_str())); }
    bool asFlag() const { return value == "yes"; }
    const std::string& asText() const { return value; }

private:
    const std::string& name;
    const std::string& value;
};
