#pragma once
#include "BandVariables.h"

#include <cmath>
#include <limits>

// The seconds a hit takes to fall to 1/e when a formula does not say (`hit0` … `hit9`).
constexpr double defaultHitFall = 0.25;

// A hit's envelope `since` seconds after its onset: 1 on it, falling exponentially to 1/e in
// `fall` seconds; 0 before any onset (infinity) and for a fall that is not positive.
inline double hitEnvelope(double since, double fall) {
    if (!(fall > 0) || !(since >= 0) || std::isinf(since)) return 0.0;
    return std::exp(-since / fall);
}

// What the song gives the picture at the frame's song time beside the ten bands: the demo
// fills it once per frame (format 2), before any effect plays; modifiers read it, and so may
// anything else that draws with the music.
struct MusicFrame {
    // Each band over its loudest value in the whole song: 0 … 1 on any song.
    float norm[spectrumBandCount] = {};
    // Each band's hit envelope with the default fall: 1 at an onset, 1/e 0.25 s later.
    float hit[spectrumBandCount] = {};
    // Seconds since each band's last onset at or before the frame; infinity before its first.
    double sinceHit[spectrumBandCount] = {
        std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
};
