#pragma once
#include <cstddef>
#include <string>
#include <vector>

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

// A change made of several changes that do not overlap, in text order: one change from the
// first offset to the end of the last, the bytes between them kept, so that it is undone as one.
TextChange joinedChanges(const std::string& text, const std::vector<TextChange>& changes);

// Keys of a <track name="..."> in the script's <tracks> section. A key is found by its time
// in seconds (within half a millisecond), read from `time`, or from `beat` or `bar` (four
// beats) with `beatSeconds`, the length of a beat (0 without bpm: such keys are never found).
struct KeyPlace {
    std::string track;
    double seconds = 0;
    double beatSeconds = 0;
};

// The key's value (and its interpolation, when one is given) where a key is at that time;
// otherwise a new <key time="..." value="..."/> after the last key before it (before the
// first when none is), in the indentation of the lines around it. A missing <track> is
// added at the end of <tracks>, a missing <tracks> after <resources> (or as the script's
// first child).
bool planTrackKey(const std::string& text, const KeyPlace& key, const std::string& value,
                  const std::string& interpolation, ScriptValueEdit& edit, std::string& problem);

// The key moved to `seconds` (written in the key's own unit: time, beat or bar) and given
// `value`; either is left as written when it is unchanged.
bool planTrackKeyMove(const std::string& text, const KeyPlace& key, double seconds, const std::string& value,
                      ScriptValueEdit& edit, std::string& problem);

// The key's element removed with its line when it stands on a line of its own.
bool planTrackKeyRemoval(const std::string& text, const KeyPlace& key, ScriptValueEdit& edit, std::string& problem);

// A new track of one key and the effect's parameter reading it (modifier="TRACK" on the
// effect's <param> child, added when it has none), as one change.
bool planTrackedParam(const std::string& text, const EffectRef& effect, const std::string& param, const KeyPlace& key,
                      const std::string& value, ScriptValueEdit& edit, std::string& problem);

// A number as a key writes it: up to six significant digits, no trailing zeros.
std::string keyNumberText(double number);
