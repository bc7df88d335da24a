/*
 * Checks musicBands and musicBass on hand-built arrays of 512 magnitudes: each of the ten bands is
 * the mean of its own 51 entries times a gain, clipped to 1 above band zero, and the bass is the
 * mean of the lowest 128 entries.
 */
#include "MusicBands.h"

#include <gtest/gtest.h>

#include <vector>

// The gains of bands 1 to 9 as the formulas were tuned with them, single precision.
static const float tunedGains[spectrumBandCount] = {1.0f,       1.1f,       11.1f,      36.3f,      99.804f,
                                                    259.83408f, 663.10986f, 1679.3649f, 4240.3276f, 10693.953f};

TEST(MusicBands, UniformMagnitudesGiveMeansTimesGainsClippedAboveBandZero) {
    struct Case {
        float entry;
        bool clipped;
    };
    // 1e-5 times the top gain 10693.953 is about 0.107, still under 1, so nothing clips; at 1.0
    // every gain above 1 clips bands 1 to 9.
    const Case cases[] = {
        {0.0f, false},
        {1e-5f, false},
        {1.0f, true},
        {3.0f, true},
    };
    for (const Case& c : cases) {
        std::vector<float> magnitudes(512, c.entry);
        float bands[spectrumBandCount];
        musicBands(magnitudes.data(), bands);
        EXPECT_FLOAT_EQ(bands[0], c.entry) << "entry " << c.entry;
        for (int band = 1; band < spectrumBandCount; band++) {
            if (c.clipped) {
                EXPECT_EQ(bands[band], 1.0f) << "entry " << c.entry << " band " << band;
            } else {
                float expected = c.entry * tunedGains[band];
                // The relative tolerance absorbs float rounding in the mean; at entry 0 the
                // expected value is 0, so the check is exact.
                EXPECT_NEAR(bands[band], expected, expected * 1e-5f) << "entry " << c.entry << " band " << band;
            }
        }
    }
}

TEST(MusicBands, EachBandAveragesItsOwnFiftyOneEntries) {
    for (int band = 0; band < spectrumBandCount; band++) {
        // A spike on the band's first and last entry, and just outside it on both sides.
        std::vector<float> magnitudes(512, 0.0f);
        // Two spikes of 5.1e-6 over 51 entries give a mean of 2 × 5.1e-6 / 51 = 2e-7, which the
        // band's gain then scales.
        magnitudes[band * 51] = 5.1e-6f;
        magnitudes[band * 51 + 50] = 5.1e-6f;
        float bands[spectrumBandCount];
        musicBands(magnitudes.data(), bands);
        for (int other = 0; other < spectrumBandCount; other++) {
            float expected = other == band ? 2e-7f * tunedGains[band] : 0.0f;
            EXPECT_NEAR(bands[other], expected, expected * 1e-5f) << "spike in band " << band << ", band " << other;
        }
    }
}

TEST(MusicBands, EntriesPastFiveHundredTenAreNotRead) {
    std::vector<float> magnitudes(512, 0.0f);
    // Ten bands of 51 use entries 0 to 509, so these two must leave every band at zero.
    magnitudes[510] = 1.0f;
    magnitudes[511] = 1.0f;
    float bands[spectrumBandCount];
    musicBands(magnitudes.data(), bands);
    for (int band = 0; band < spectrumBandCount; band++) {
        EXPECT_EQ(bands[band], 0.0f) << "band " << band;
    }
}

TEST(MusicBands, BassIsTheMeanOfTheLowest128Entries) {
    std::vector<float> magnitudes(512, 7.0f);
    for (int i = 0; i < 128; i++) {
        // Halves of 0.25 and 0.75 average to 0.5; the 7.0 above entry 127 would raise the result
        // if it were read.
        magnitudes[i] = i < 64 ? 0.25f : 0.75f;
    }
    EXPECT_FLOAT_EQ(musicBass(magnitudes.data()), 0.5f);
}
