/*
 * Reduces the analyser's magnitudes to ten averaged bands with rising gains, and to one bass
 * level; both read only the lowest entries.
 */
#include "MusicBands.h"

#include <algorithm>

void musicBands(const float* magnitudes, float* values) {
    for (int band = 0; band < spectrumBandCount; band++) {
        float sum = 0.0f;
        for (int i = 0; i < musicBandWidth; i++) {
            sum += magnitudes[band * musicBandWidth + i];
        }
        values[band] = sum / musicBandWidth;
    }
    // Stepped in single precision: these are exactly the float gains the formulas
    // were tuned with (1.1, 11.1, 36.3, 99.804, ...).
    float gain = 1.1f;
    float step = 10.0f;
    for (int band = 1; band < spectrumBandCount; band++) {
        // Example: band 1 gets 1.1, band 2 gets 11.1 and band 3 gets 36.3, so a band-3 mean of
        // 0.05 gives 1.815, clipped to 1.
        values[band] = std::min(values[band] * gain, 1.0f);
        gain = gain + step;
        step = step * 2.52f;
    }
}

float musicBass(const float* magnitudes) {
    float sum = 0.0f;
    for (int i = 0; i < 128; i++) {
        sum += magnitudes[i];
    }
    return sum * (1.0f / 128.0f);
}
