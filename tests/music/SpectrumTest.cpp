/*
 * Tests CFrequencyAnalyser with made-up stereo sines. analyse takes interleaved frames, a channel
 * count, a song length in frames and an end frame, and magnitudes() then holds binCount values.
 * The cases check that a sine sitting exactly on a bin reads at its amplitude there and near zero
 * beyond its neighbours. They also check that the two channels are averaged, that the window
 * covers the frames just before the end frame, and that frames outside the song count as silence.
 */
#include "CFrequencyAnalyser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Interleaved 16-bit frames of a sine; `rightScale` sets the right channel's share.
static std::vector<int16_t> sineFrames(int frames, double cyclesPerFrame, double amplitude, double rightScale) {
    const double pi = 3.14159265358979323846;
    std::vector<int16_t> samples(size_t(frames) * 2);
    for (int frame = 0; frame < frames; frame++) {
        double value = amplitude * std::sin(2.0 * pi * cyclesPerFrame * frame);
        samples[size_t(frame) * 2] = int16_t(std::lround(value * 32767.0));
        samples[size_t(frame) * 2 + 1] = int16_t(std::lround(value * rightScale * 32767.0));
    }
    return samples;
}

static int peakBin(const float* magnitudes) {
    return int(std::max_element(magnitudes, magnitudes + CFrequencyAnalyser::binCount) - magnitudes);
}

TEST(Spectrum, SineOnABinGivesItsAmplitudeThereAndLittleElsewhere) {
    struct Case {
        int bin;
        double amplitude;
        double rightScale;  // the channels are mixed: mono is their mean
        double expected;
    };
    const Case cases[] = {
        {10, 1.0, 1.0, 1.0}, {232, 1.0, 1.0, 1.0}, {100, 0.5, 1.0, 0.5}, {40, 1.0, 0.0, 0.5}, {40, 1.0, -1.0, 0.0},
    };
    CFrequencyAnalyser spectrum;
    for (const Case& c : cases) {
        // A step of bin/1024 cycles per frame puts exactly `bin` whole cycles in every 1024
        // frames, for example 10 cycles for bin 10.
        std::vector<int16_t> samples = sineFrames(4096, c.bin / 1024.0, c.amplitude, c.rightScale);
        spectrum.analyse(samples.data(), 2, 4096, 3000);
        const float* magnitudes = spectrum.magnitudes();
        EXPECT_NEAR(magnitudes[c.bin], c.expected, 0.01) << "bin " << c.bin;
        for (int bin = 0; bin < CFrequencyAnalyser::binCount; bin++) {
            // The two bins next to the sine may still hold some of it, so only bins two or more
            // away must stay near zero.
            if (std::abs(bin - c.bin) > 1) {
                ASSERT_LT(magnitudes[bin], 0.001) << "bin " << bin << " for a sine on bin " << c.bin;
            }
        }
    }
}

TEST(Spectrum, AnalysesTheFramesJustBeforeTheEndFrame) {
    // Silence, then from frame 2048 on a sine on bin 64.
    std::vector<int16_t> samples = sineFrames(4096, 64 / 1024.0, 1.0, 1.0);
    std::fill(samples.begin(), samples.begin() + 2048 * 2, int16_t(0));
    CFrequencyAnalyser spectrum;
    spectrum.analyse(samples.data(), 2, 4096, 2048);
    // Since magnitudes cannot be negative, a largest value of zero means every bin is zero over
    // frames 0 to 2047.
    EXPECT_EQ(spectrum.magnitudes()[peakBin(spectrum.magnitudes())], 0.0f) << "window ends where the tone starts";
    spectrum.analyse(samples.data(), 2, 4096, 2048 + 1024);
    EXPECT_EQ(peakBin(spectrum.magnitudes()), 64);
    EXPECT_NEAR(spectrum.magnitudes()[64], 1.0, 0.01);
}

TEST(Spectrum, FramesOutsideTheSongAreSilence) {
    std::vector<int16_t> samples = sineFrames(1024, 64 / 1024.0, 1.0, 1.0);
    CFrequencyAnalyser spectrum;
    // The first two ends leave the whole window before frame 0; the last two put it wholly past
    // the 1024-frame song.
    const int64_t ends[] = {0, -500, 1024 + 1024, 1024 + 5000};
    for (int64_t end : ends) {
        spectrum.analyse(samples.data(), 2, 1024, end);
        EXPECT_EQ(spectrum.magnitudes()[peakBin(spectrum.magnitudes())], 0.0f) << "end frame " << end;
    }
    // Half the window in the song: the tone shows at about half its level.
    spectrum.analyse(samples.data(), 2, 1024, 1024 + 512);
    EXPECT_EQ(peakBin(spectrum.magnitudes()), 64);
    EXPECT_GT(spectrum.magnitudes()[64], 0.3);
    EXPECT_LT(spectrum.magnitudes()[64], 0.7);
}
