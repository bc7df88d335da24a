#include "BandCurves.h"

#include "CMusic.h"

#include <algorithm>
#include <cmath>
#include <limits>

BandCurves analyseSongBands(const std::string& songFile, double perSecond) {
    return analyseSongBands(songFile, perSecond, 0, std::numeric_limits<double>::infinity());
}

BandCurves analyseSongBands(const std::string& songFile, double perSecond, double from, double to) {
    BandCurves curves;
    CMusic music;
    // No sound device: the song is only analysed, never heard.
    music.useManualClock();
    if (music.initSound() != 0 || !music.loadMP3(songFile) || !(perSecond > 0)) return curves;
    const double first = std::max(from, 0.0);
    const double last = std::min(to, music.getLengthSeconds());
    if (!(last >= first)) return curves;
    curves.from = first;
    curves.step = 1.0 / perSecond;
    const auto count = static_cast<std::size_t>(std::floor((last - first) * perSecond)) + 1;
    curves.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        music.getFFTAt(static_cast<float>(first + static_cast<double>(i) * curves.step), curves.samples[i].data());
    }
    return curves;
}
