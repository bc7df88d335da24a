#pragma once
#include "FormulaReading.h"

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
    Modifier,  // the effect's modifier, on its last frame (format 1: the effect's value times it)
};

// One parameter of the effect selected in the inspector.
struct ParamValue {
    std::string keyword;
    // As the resource receives it; a modified value as a number of this frame.
    std::string value;
    ValueSource source = ValueSource::Unset;
    // The modifier formula, for a modified value; also for a format-2 one that does not compile.
    std::string formula;
    // The type's table names it. A type with a table ignores every other name; a type
    // without one yet shows what the script gives it.
    bool declared = false;
    // Read only when the resource is made: a value given later (by the effect or a
    // modifier) changes nothing on screen.
    bool loadOnly = false;
    // Format 2: the value before smoothing, only when smoothing changed what was sent.
    std::string unsmoothed;
    // Why the modifier gives no value ("does not compile" in format 2, "not played yet"); the
    // value is then the one below the modifier.
    std::string formulaNote;
};

// The texts the script gives one effect's resource at each level.
struct ParamSources {
    std::map<std::string, std::string> resource;
    std::map<std::string, std::string> effect;
    std::map<std::string, std::string> modifiers;
};

// The parameters of a resource of the type declaring `table`, with the values the
// effect gives them now: the declared ones in the table's order, then the other names
// the script sets. A modified value is the one the effect sent on its last frame, from
// the effect's modifier `readings`.
std::vector<ParamValue> currentParamValues(const ParamTable& table, const ParamSources& sources,
                                           const FormulaReadings& readings);

// The short name a source goes by in the inspector ("default", "modifier", ...).
const char* valueSourceName(ValueSource source);

// What the inspector writes beside a value: its source, the modifier's formula, what smoothing
// did and why a modifier gives no value.
std::string sourceNote(const ParamValue& param);
