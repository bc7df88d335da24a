#pragma once
#include <map>
#include <string>
#include <vector>

class ParamTable;

// Where a parameter's current value comes from, from the weakest to the strongest.
enum class ValueSource {
    Unset,     // nothing gives it a value and the type declares no default
    Default,   // the type's declared default
    Resource,  // the script's resource element
    Effect,    // the timeline effect's own value
    Modifier,  // the effect's value times its modifier, this frame
};

// One parameter of the effect selected in the overlay.
struct ParamValue {
    std::string keyword;
    // As the resource receives it; a modified value as a number of this frame.
    std::string value;
    ValueSource source = ValueSource::Unset;
    // The modifier formula, for a modified value.
    std::string formula;
    // The type's table names it. A type with a table ignores every other name; a type
    // without one yet shows what the script gives it.
    bool declared = false;
    // Read only when the resource is made: a value given later (by the effect or a
    // modifier) changes nothing on screen.
    bool loadOnly = false;
};

// The texts the script gives one effect's resource at each level.
struct ParamSources {
    std::map<std::string, std::string> resource;
    std::map<std::string, std::string> effect;
    std::map<std::string, std::string> modifiers;
};

// The parameters of a resource of the type declaring `table`, with the values the
// effect gives them now: the declared ones in the table's order, then the other names
// the script sets. A modifier's value is worked out from the ten `bands` as the effect
// works it out every frame.
std::vector<ParamValue> currentParamValues(const ParamTable& table, const ParamSources& sources, const float* bands);

// The short name a source goes by in the overlay ("default", "modifier", ...).
const char* valueSourceName(ValueSource source);
