/*
 * Samples the song's spectrum bands at a fixed step once, scales each band by its own peak, and
 * answers lookups with the nearest sample.
 */
#include "SongBandCurves.h"

#include "CMusic.h"

#include <algorithm>
#include <cmath>

float SongBandCurves::at(int band, double time) const {
    if (step <= 0 || time < 0 || band < 0 || band >= spectrumBandCount) return 0;
    const size_t sample = static_cast<size_t>(std::lround(time / step));
    return sample < samples.size() ? samples[sample][band] : 0;
}

SongBandCurves songBandCurves(CMusic& music, double closestStep, int mostSamples) {
    SongBandCurves curves;
    const double length = music.getLengthSeconds();
    if (length <= 0 || mostSamples < 1) return curves;
    // The step widens to keep the count near `mostSamples`: a 400-second song with the defaults
    // gets max(0.05, 400/4000) = 0.1 s, about 4000 samples.
    curves.step = std::max(closestStep, length / mostSamples);
    std::array<float, spectrumBandCount> loudest{};
    for (double time = 0; time <= length; time += curves.step) {
        std::array<float, spectrumBandCount> bands{};
        music.getFFTAt(static_cast<float>(time), bands.data());
        for (int band = 0; band < spectrumBandCount; ++band) loudest[band] = std::max(loudest[band], bands[band]);
        curves.samples.push_back(bands);
    }
    for (auto& bands : curves.samples) {
        for (int band = 0; band < spectrumBandCount; ++band) {
            // A band that stays silent throughout is left at zero, with no division by zero.
            if (loudest[band] > 0) bands[band] /= loudest[band];
        }
    }
    return curves;
}
