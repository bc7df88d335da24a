/*
 * Decodes the song on a manual clock and samples its band spectrum at even steps into the curves.
 * The curves come back empty when sound setup or loading fails, or when the rate is not positive.
 */
#include "BandCurves.h"

#include "CMusic.h"

#include <cmath>

BandCurves analyseSongBands(const std::string& songFile, double perSecond, SongAnalysis* analysis) {
    BandCurves curves;
    CMusic music;
    // No sound device: the song is only analysed, never heard.
    music.useManualClock();
    if (music.initSound() != 0 || !music.loadMP3(songFile) || !(perSecond > 0)) return curves;
    curves.step = 1.0 / perSecond;
    if (analysis) *analysis = music.getAnalysis();
    const double seconds = music.getLengthSeconds();
    // The count runs from time 0 through the last whole step: for example, 10.5 seconds at 20 a
    // second gives floor(210) + 1 = 211 samples.
    const auto count = static_cast<std::size_t>(std::floor(seconds * perSecond)) + 1;
    curves.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        music.getFFTAt(static_cast<float>(static_cast<double>(i) * curves.step), curves.samples[i].data());
    }
    return curves;
}
