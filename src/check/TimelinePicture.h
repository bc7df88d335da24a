#pragma once
#include "KeyTrack.h"
#include "ScriptFormat.h"
#include "SpectrumBands.h"

#include <array>
#include <string>
#include <vector>

// A parameter an effect modulates, and the spectrum band its formula reads (-1 for a
// formula that reads none, such as a plain number).
struct TimelineModulation {
    std::string parameter;
    int band = -1;
};

// One effect of the timeline, with the values the player's effect holds.
struct TimelineBar {
    std::string resourceId;
    std::string typeKeyword;
    float start = 0;
    float length = 0;
    float fadeIn = 0;
    float fadeOut = 0;
    unsigned layer = 0;
    // Decides how the fades ramp.
    ScriptFormat format = ScriptFormat::One;
    // False for a scene: the effect's fades do not reach the content it plays, so nothing
    // it shows fades.
    bool fadesSeen = true;
    std::vector<TimelineModulation> modulations;
};

// A format-2 track: its name and keys in time order.
struct TimelineTrack {
    std::string name;
    std::vector<TrackKey> keys;
};

// The song's ten bands, sampled at equal steps from time 0.
struct BandCurves {
    double step = 0;
    std::vector<std::array<float, spectrumBandCount>> samples;
};

// Everything the timeline picture shows.
struct TimelinePicture {
    std::string title;
    // The song's length; 0 when there is no song to time the picture by.
    double songSeconds = 0;
    // Beats per minute from the script's <timeline bpm="..."> hint; 0 without one.
    double bpm = 0;
    // In the order the player draws them: by layer, ties in script order.
    std::vector<TimelineBar> bars;
    // Drawn as curves under the layers, in script order.
    std::vector<TimelineTrack> tracks;
    BandCurves bands;
};
