#pragma once
#include <string>

// How a script's fades and modifiers read. Format 1 is the player's first: its fades divide
// song times and a modifier is one band or number that scales the static value; scripts rely
// on it, so it stays as it is. Format 2, chosen in the config, has linear fades and modifiers
// that are expressions giving the parameter's value.
enum class ScriptFormat { One, Two };

// The format the config value names ("1" or "2", exactly); false for any other text.
bool readScriptFormat(const std::string& value, ScriptFormat& format);

// The song's tempo from the config's "bpm"; without a positive one, format 2 modifiers have
// no `beat` and `bar`.
struct ScriptTempo {
    double beatsPerMinute = 0;

    bool given() const { return beatsPerMinute > 0; }
    // Beats counted from song time 0, fractions included.
    double beatAt(double songTime) const { return songTime * beatsPerMinute / 60.0; }
};

// Four beats to the bar.
constexpr double beatsPerBar = 4.0;
