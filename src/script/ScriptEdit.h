#pragma once
#include <cstddef>
#include <string>

// One change to a text: at `offset`, the bytes `removed` replaced by `inserted`. Applied
// and reversed in turn, changes give the text back byte for byte.
struct TextChange {
    size_t offset = 0;
    std::string removed;
    std::string inserted;
};

std::string appliedChange(const std::string& text, const TextChange& change);
TextChange reversedChange(const TextChange& change);

// An effect of the timeline: the resource it plays (as the loader keeps ids, lower case)
// and how many effects of that resource come before it in drawing order (by layer, ties
// in script order).
struct EffectRef {
    std::string resourceId;
    unsigned occurrence = 0;
};

// A value written into a script: the change to its text and what it replaced.
struct ScriptValueEdit {
    TextChange change;
    // The value written there before, decoded; "" when there was none and it was added.
    std::string previous;
    bool added = false;
    // The line, from 1, that holds the new value.
    int line = 0;
};

// The plans below change only the bytes of one value, or add one attribute or one
// <param> child, so comments, attribute order, quotes, entities, line ends and the
// declaration stay as written. A value is written with its entities escaped. Each is
// false, with `problem` saying why, when the text cannot be scanned or has no such element.

// A resource parameter where the loader reads it: the resource's <param> child of that
// name when it has one (it is read last), else its attribute, added when it has none.
bool planResourceValue(const std::string& text, const std::string& resourceId, const std::string& param,
                       const std::string& value, ScriptValueEdit& edit, std::string& problem);

// The effect's own value of a parameter: its <param> child's value, or a new <param>
// child in the indentation of the lines around it.
bool planEffectParam(const std::string& text, const EffectRef& effect, const std::string& param,
                     const std::string& value, ScriptValueEdit& edit, std::string& problem);

// An attribute of the effect's element (start, length, fadein, fadeout, layer).
bool planEffectAttribute(const std::string& text, const EffectRef& effect, const std::string& attribute,
                         const std::string& value, ScriptValueEdit& edit, std::string& problem);

// A parameter as a person tunes it for one effect: where the effect gives it its own
// value, there; otherwise on the resource (planResourceValue), which every effect of the
// resource reads, and where a value read only at load must go.
bool planParamValue(const std::string& text, const EffectRef& effect, const std::string& param,
                    const std::string& value, ScriptValueEdit& edit, std::string& problem);
