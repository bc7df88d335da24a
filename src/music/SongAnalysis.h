#pragma once
#include "MusicBands.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// What the whole decoded song says about its bands, learned once at load with the analysis
// the player reads every frame (the same transform and the same ten bands): each band's
// loudest value, and the moments its onsets land on.
class SongAnalysis {
public:
    // The step between analysed moments, in song frames at the mixing rate.
    static const int hopFrames = 1024;

    // Each band's loudest value in the song, as the player's bands read it.
    std::array<float, spectrumBandCount> loudest{};
    // Each band's onsets in seconds of song time, ascending.
    std::array<std::vector<double>, spectrumBandCount> onsets;

    // `value` of `band` over the band's loudest value, kept within 0 … 1 (a moment between two
    // analysed ones may be a little louder); 0 for a band silent throughout.
    float normalised(int band, float value) const;
    // Seconds from the band's last onset at or before `seconds` to it; infinity before the first.
    double secondsSinceOnset(int band, double seconds) const;
};

// Analyses `frameCount` frames of 16-bit interleaved `samples` at `rate`. Silence, and a song
// shorter than one analysis window, give all zeros and no onsets. When `stopped` is given and
// turns true (a stop signal during a long song's analysis), the analysis ends early with an
// unfinished result, which the caller drops.
SongAnalysis analyseSong(const int16_t* samples, int channels, int64_t frameCount, int rate,
                         const std::function<bool()>& stopped = {});
