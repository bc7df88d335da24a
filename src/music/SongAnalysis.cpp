#include "SongAnalysis.h"

#include "CFrequencyAnalyser.h"
#include "OnsetPicking.h"

#include <algorithm>
#include <limits>

float SongAnalysis::normalised(int band, float value) const {
    const float top = loudest[band];
    if (!(top > 0)) return 0.0f;
    return std::clamp(value / top, 0.0f, 1.0f);
}

double SongAnalysis::secondsSinceOnset(int band, double seconds) const {
    const std::vector<double>& times = onsets[band];
    const auto after = std::upper_bound(times.begin(), times.end(), seconds);
    if (after == times.begin()) return std::numeric_limits<double>::infinity();
    return seconds - *(after - 1);
}

SongAnalysis analyseSong(const int16_t* samples, int channels, int64_t frameCount, int rate,
                         const std::function<bool()>& stopped) {
    SongAnalysis analysis;
    const int window = CFrequencyAnalyser::windowSize;
    if (!samples || channels <= 0 || rate <= 0 || frameCount < window) return analysis;
    CFrequencyAnalyser analyser;
    // Moments whose whole window lies inside the song: a song that starts on a note has no
    // rise out of the silence before it.
    const int64_t moments = (frameCount - window) / SongAnalysis::hopFrames + 1;
    std::array<std::vector<float>, spectrumBandCount> flux;
    for (std::vector<float>& rises : flux) rises.assign(static_cast<std::size_t>(moments), 0.0f);
    std::array<double, spectrumBandCount> loudestLevel{};
    // What a bin is compared with: its own and its neighbours' largest magnitude over the last
    // two moments (46 ms). A low steady note's magnitudes wobble from moment to moment with its
    // phase, and this way the wobble never reads as a rise; a real onset rises above them all.
    const int lookBack = 2;
    const int bins = CFrequencyAnalyser::binCount;
    // Each earlier moment's magnitudes, each already the largest of itself and its neighbours.
    std::vector<std::vector<float>> recent(lookBack, std::vector<float>(bins, 0.0f));
    std::vector<float> reference(bins);
    float bands[spectrumBandCount];
    for (int64_t moment = 0; moment < moments; ++moment) {
        if (stopped && stopped()) return analysis;
        analyser.analyse(samples, channels, frameCount, window + moment * SongAnalysis::hopFrames);
        const float* magnitudes = analyser.magnitudes();
        musicBands(magnitudes, bands);
        reference = recent[0];
        for (int earlier = 1; earlier < lookBack; ++earlier) {
            for (int bin = 0; bin < bins; ++bin) reference[bin] = std::max(reference[bin], recent[earlier][bin]);
        }
        for (int band = 0; band < spectrumBandCount; ++band) {
            analysis.loudest[band] = std::max(analysis.loudest[band], bands[band]);
            // The band's own magnitudes, before the gains and the clip at 1 that hide a rise.
            float level = 0;
            float rise = 0;
            for (int bin = band * musicBandWidth; bin < (band + 1) * musicBandWidth; ++bin) {
                level += magnitudes[bin];
                rise += std::max(0.0f, magnitudes[bin] - reference[bin]);
            }
            loudestLevel[band] = std::max(loudestLevel[band], double(level));
            flux[band][static_cast<std::size_t>(moment)] = moment > 0 ? rise : 0.0f;
        }
        std::rotate(recent.begin(), recent.end() - 1, recent.end());
        std::vector<float>& spread = recent.front();
        spread[0] = std::max(magnitudes[0], magnitudes[1]);
        for (int bin = 1; bin < bins - 1; ++bin) {
            spread[bin] = std::max(magnitudes[bin], std::max(magnitudes[bin - 1], magnitudes[bin + 1]));
        }
        spread[bins - 1] = std::max(magnitudes[bins - 2], magnitudes[bins - 1]);
    }
    for (int band = 0; band < spectrumBandCount; ++band) {
        const std::vector<float>& rises = flux[band];
        for (int moment : pickOnsets(rises, loudestLevel[band])) {
            // The rise is steepest when the onset crosses the middle of the window that ends at
            // the analysed moment: that middle is when it was heard. A parabola through the
            // rises around the peak places it between two moments.
            double offset = 0;
            if (moment > 0 && moment + 1 < static_cast<int>(rises.size())) {
                const double before = rises[moment - 1], peak = rises[moment], after = rises[moment + 1];
                const double curve = before - 2 * peak + after;
                if (curve < 0) offset = std::clamp(0.5 * (before - after) / curve, -0.5, 0.5);
            }
            const double heard = window / 2 + (moment + offset) * SongAnalysis::hopFrames;
            analysis.onsets[band].push_back(heard / rate);
        }
    }
    return analysis;
}
