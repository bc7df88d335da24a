#pragma once
#include <array>
#include <vector>

#include "MusicBands.h"

class CMusic;

// The song's ten bands sampled evenly across it, each over its loudest sample (0 … 1), for
// the timeline's curves: worked out once for each load, not for every frame.
struct SongBandCurves {
    double step = 0;
    std::vector<std::array<float, spectrumBandCount>> samples;

    // Band `band` at song time `time`, the nearest sample's; 0 outside the song.
    float at(int band, double time) const;
};

// The bands of the song `music` holds, at most `mostSamples` of them and no closer than
// `closestStep` seconds apart; empty without a song.
SongBandCurves songBandCurves(CMusic& music, double closestStep = 0.05, int mostSamples = 4000);
