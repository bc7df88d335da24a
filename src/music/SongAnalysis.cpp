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

SongAnalysis analyseSong(const int16_t* samples, int channels, int64_t frameCount, int rate) {
    SongAnalysis analysis;
    const int window = CFrequencyAnalyser::WINDOW_SIZE;
    if (!samples || channels <= 0 || rate <= 0 || frameCount < window) return analysis;
    CFrequencyAnalyser analyser;
    // Moments whose whole window lies inside the song: a song that starts on a note has no
    // rise out of the silence before it.
    const int64_t moments = (frameCount - window) / SongAnalysis::HOP_FRAMES + 1;
    std::array<std::vector<float>, MUSIC_BAND_COUNT> flux;
    for (std::vector<float>& rises : flux) rises.assign(static_cast<std::size_t>(moments), 0.0f);
    std::array<double, MUSIC_BAND_COUNT> loudestLevel{};
    // What a bin is compared with: its own and its neighbours' largest magnitude over the last
    // few moments. A low steady note's magnitudes wobble from moment to moment with its
    // phase, and this way the wobble never reads as a rise; a real onset rises above them all.
    const int lookBack = 4;
    const int bins = CFrequencyAnalyser::BIN_COUNT;
    std::vector<std::vector<float>> recent(lookBack, std::vector<float>(bins, 0.0f));
    std::vector<float> reference(bins);
    float bands[MUSIC_BAND_COUNT];
    for (int64_t moment = 0; moment < moments; ++moment) {
        analyser.analyse(samples, channels, frameCount, window + moment * SongAnalysis::HOP_FRAMES);
        const float* magnitudes = analyser.magnitudes();
        musicBands(magnitudes, bands);
        for (int bin = 0; bin < bins; ++bin) {
            float largest = 0.0f;
            for (const std::vector<float>& earlier : recent) {
                for (int near = std::max(0, bin - 1); near <= std::min(bins - 1, bin + 1); ++near) {
                    largest = std::max(largest, earlier[near]);
                }
            }
            reference[bin] = largest;
        }
        for (int band = 0; band < MUSIC_BAND_COUNT; ++band) {
            analysis.loudest[band] = std::max(analysis.loudest[band], bands[band]);
            // The band's own magnitudes, before the gains and the clip at 1 that hide a rise.
            double level = 0;
            double rise = 0;
            for (int bin = band * MUSIC_BAND_WIDTH; bin < (band + 1) * MUSIC_BAND_WIDTH; ++bin) {
                level += magnitudes[bin];
                if (moment > 0) rise += std::max(0.0f, magnitudes[bin] - reference[bin]);
            }
            loudestLevel[band] = std::max(loudestLevel[band], level);
            flux[band][static_cast<std::size_t>(moment)] = static_cast<float>(rise);
        }
        std::rotate(recent.begin(), recent.end() - 1, recent.end());
        std::copy(magnitudes, magnitudes + bins, recent.front().begin());
    }
    for (int band = 0; band < MUSIC_BAND_COUNT; ++band) {
        for (int moment : pickOnsets(flux[band], loudestLevel[band])) {
            // The rise is steepest when the onset crosses the middle of the window that ends at
            // the analysed moment: that middle is when it was heard.
            const int64_t heard = window / 2 + moment * int64_t(SongAnalysis::HOP_FRAMES);
            analysis.onsets[band].push_back(static_cast<double>(heard) / rate);
        }
    }
    return analysis;
}
