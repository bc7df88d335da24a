#pragma once
#include "KeyTrack.h"
#include "ScriptFormat.h"

#include <string>
#include <vector>

class TiXmlElement;

// What the script's <tracks> section may hold, declared once for the reader, the check and
// the reference:
//     <tracks>
//       <track name="glow">
//         <key time="8" value="0"/>
//         <key beat="32" value="1" interpolation="smooth"/>
//       </track>
//     </tracks>
struct TrackElementDecl {
    const char* element;
    std::vector<const char*> attributes;
};
const std::vector<TrackElementDecl>& trackElements();

// Something in <tracks> the player reads otherwise than written, at the element and (when
// one is to blame) the attribute it is about.
struct TrackProblem {
    // The player drops the key or the track, or one key hides another: an error to the check;
    // otherwise the player reads it in its own way, a warning.
    bool error = false;
    const TiXmlElement* element = nullptr;
    const char* attribute = nullptr;
    std::string text;
    std::string hint;
};

struct ScriptTracks {
    TrackSet tracks;
    std::vector<TrackProblem> problems;
};

// Reads a format-2 script's <tracks> section into named tracks as the player plays them.
// A key's time is `time` in seconds, or `beat` or `bar` (four beats) with the tempo. Tracks
// without a usable name and keys without a time or value are dropped; keys are played in
// time order, the later of two at one time from that time on.
void readScriptTracks(const TiXmlElement& section, const ScriptTempo& tempo, ScriptTracks& read);
