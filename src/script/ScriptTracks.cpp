/*
 * Reads the <tracks> section of a format-2 script into a TrackSet and records every place where
 * the player would read it otherwise than written. readScriptTracks walks the <track> children.
 * For each one, a Reader checks the name, reads each <key> child into a TrackKey, and adds the
 * track with its keys in script order. Problems go into the same ScriptTracks as the tracks. Each
 * problem is flagged as an error or a warning and points at the element, and at the attribute when
 * one is to blame. Those pointers lead into the parsed document, so the document must outlive the
 * problem list.
 */
#include "ScriptTracks.h"

#include "ModifierFormula.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Built on the first call and kept for the life of the program, so the returned reference never
// dangles.
const std::vector<TrackElementDecl>& trackElements() {
    static const std::vector<TrackElementDecl> elements = {
        {"tracks", {}},
        {"track", {"name"}},
        {"key", {"time", "beat", "bar", "value", "interpolation"}},
    };
    return elements;
}

namespace {

// Holds the tempo and the output for one readScriptTracks call. Problems and tracks are only
// appended, never cleared.
struct Reader {
    const ScriptTempo& tempo;
    ScriptTracks& read;

    // The attribute name is stored as a bare pointer, so callers pass string literals or null;
    // null means the problem is about the element as a whole.
    void problem(bool error, const TiXmlElement& element, const char* attribute, std::string text,
                 std::string hint = "") {
        read.problems.push_back({error, &element, attribute, std::move(text), std::move(hint)});
    }

    // The checks run in a fixed order: missing or empty, not a formula name, a built-in name, then
    // a duplicate. Only the first failing check is reported, and any failure drops the whole
    // track.
    bool usableName(const TiXmlElement& track, const std::string& name) {
        if (!track.Attribute("name") || name.empty()) {
            problem(true, track, "name", "the track has no \"name\": the player drops it");
            return false;
        }
        if (!isFormulaName(name)) {
            problem(true, track, "name",
                    "\"" + name + "\" is not a name a modifier can read: the player drops this track",
                    "a letter or '_' first, then letters, digits and '_'");
            return false;
        }
        const std::vector<std::string>& builtIn = formulaBuiltInNames();
        if (std::find(builtIn.begin(), builtIn.end(), name) != builtIn.end()) {
            problem(true, track, "name",
                    "\"" + name + "\" is a variable or function of every modifier: the player drops this track",
                    "give the track a name of its own");
            return false;
        }
        // Tracks already added win, so of two tracks named "glow" the first is kept and the second
        // is reported.
        if (read.tracks.find(name)) {
            problem(true, track, "name", "a track called \"" + name + "\" comes before: the player drops this one");
            return false;
        }
        return true;
    }

    // The key's song time from `time`, `beat` or `bar`; false when it has none it can use.
    bool keyTime(const TiXmlElement& key, double& seconds) {
        // The priority is time, then beat, then bar, whatever their order in the tag. For example,
        // a key with bar="2" and beat="8" takes the beat and warns about the bar.
        const char* chosen = nullptr;
        for (const char* attribute : {"time", "beat", "bar"}) {
            if (!key.Attribute(attribute)) continue;
            if (chosen) {
                problem(
                    false, key, attribute,
                    std::string("the key has a \"") + chosen + "\" already: the player ignores \"" + attribute + "\"");
                continue;
            }
            chosen = attribute;
        }
        if (!chosen) {
            problem(true, key, nullptr, "the key has no \"time\", \"beat\" or \"bar\": the player drops it");
            return false;
        }
        // atof turns text that is no number into 0 without complaint, so "abc" becomes time 0.
        // Only "inf", "nan" and overflowing text reach the finiteness check.
        const double number = std::atof(key.Attribute(chosen));
        if (!std::isfinite(number)) {
            problem(true, key, chosen,
                    std::string("the key's \"") + chosen + "\" is no finite number: the player drops it");
            return false;
        }
        if (std::string(chosen) == "time") {
            seconds = number;
            return true;
        }
        if (!tempo.given()) {
            problem(true, key, chosen,
                    std::string("a key at a \"") + chosen + "\" needs a \"bpm\" in the config: the player drops it");
            return false;
        }
        // For example, bar="2" at 120 bpm gives 2 × 4 = 8 beats, which is 8 × 60 / 120 = 4
        // seconds.
        const double beats = std::string(chosen) == "bar" ? number * beatsPerBar : number;
        seconds = beats * 60.0 / tempo.beatsPerMinute;
        // Catches a product or quotient too large for a double, such as a huge bar number.
        if (!std::isfinite(seconds)) {
            problem(true, key, chosen,
                    std::string("the key's \"") + chosen + "\" is beyond any song: the player drops it");
            return false;
        }
        return true;
    }

    bool readKey(const TiXmlElement& key, TrackKey& read) {
        if (!keyTime(key, read.time)) return false;
        const char* value = key.Attribute("value");
        if (!value) {
            problem(true, key, nullptr, "the key has no \"value\": the player drops it");
            return false;
        }
        read.value = std::atof(value);
        if (!std::isfinite(read.value)) {
            problem(true, key, "value", "the key's \"value\" is no finite number: the player drops it");
            return false;
        }
        // An unknown interpolation only warns: the key is still returned as read, with toNext as
        // readInterpolation left it.
        if (const char* interpolation = key.Attribute("interpolation")) {
            if (!readInterpolation(interpolation, read.toNext)) {
                std::vector<std::string> known;
                for (const InterpolationDecl& kind : interpolationKinds()) known.push_back(kind.keyword);
                problem(false, key, "interpolation",
                        std::string("unknown interpolation \"") + interpolation + "\": the player moves on linearly",
                        "one of step, linear, smooth, ramp");
            }
        }
        return true;
    }

    void readTrack(const TiXmlElement& track) {
        const std::string name = track.Attribute("name") ? track.Attribute("name") : "";
        if (!usableName(track, name)) return;
        std::vector<TrackKey> keys;
        // Every child element is looked at. Non-key elements only warn, and text nodes are not
        // visited.
        for (const TiXmlElement* key = track.FirstChildElement(); key; key = key->NextSiblingElement()) {
            if (key->ValueStr() != "key") {
                problem(false, *key, nullptr, "<" + key->ValueStr() + "> in a track: the player ignores it",
                        "a track holds <key> elements");
                continue;
            }
            // Inside the loop this local shadows the member `read`.
            TrackKey read;
            if (!readKey(*key, read)) continue;
            // Times are compared exactly after conversion. At 120 bpm, beat="4" and time="2" both
            // give 2.0 s and count as the same time. Both checks look at every earlier key, and
            // both keys are still kept.
            const bool sameTime = std::any_of(keys.begin(), keys.end(),
                                              [&](const TrackKey& earlier) { return earlier.time == read.time; });
            const bool earlier =
                std::any_of(keys.begin(), keys.end(), [&](const TrackKey& before) { return read.time < before.time; });
            if (sameTime) {
                problem(true, *key, nullptr,
                        "this key is at the same time as one before it: the player holds only the later one",
                        "give each key a time of its own");
            } else if (earlier) {
                problem(false, *key, nullptr,
                        "this key is earlier than a key above it: the player plays the keys in time order");
            }
            keys.push_back(read);
        }
        // An empty track is still added, so a modifier naming it reads 0 rather than an unknown
        // name.
        if (keys.empty()) problem(false, track, nullptr, "the track \"" + name + "\" has no keys: it is 0 throughout");
        this->read.tracks.add(name, std::move(keys));
    }
};

}  // namespace

// Problems are appended to read.problems. A name already in read.tracks from an earlier call also
// counts as a duplicate.
void readScriptTracks(const TiXmlElement& section, const ScriptTempo& tempo, ScriptTracks& read) {
    Reader reader{tempo, read};
    for (const TiXmlElement* track = section.FirstChildElement(); track; track = track->NextSiblingElement()) {
        if (track->ValueStr() != "track") {
            reader.problem(false, *track, nullptr, "<" + track->ValueStr() + "> in <tracks>: the player ignores it",
                           "<tracks> holds <track> elements");
            continue;
        }
        reader.readTrack(*track);
    }
}
