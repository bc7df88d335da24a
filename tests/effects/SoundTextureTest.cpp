#include "SoundTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int rate = 44100;

// A stereo song of one sine tone at `frequency`, `amplitude` of full scale, for `seconds`.
std::vector<int16_t> tone(double frequency, double amplitude, double seconds) {
    const int64_t frames = static_cast<int64_t>(seconds * rate);
    std::vector<int16_t> samples(static_cast<size_t>(frames * 2));
    for (int64_t i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2.0 * 3.14159265358979 * frequency * i / rate);
        samples[i * 2] = samples[i * 2 + 1] = static_cast<int16_t>(std::lround(value * 32767.0));
    }
    return samples;
}

SongSamples songOf(const std::vector<int16_t>& samples) {
    return {samples.data(), static_cast<int64_t>(samples.size() / 2), rate, 2};
}

TEST(SoundTexture, TheSpectrumPeaksInTheBinOfTheTone) {
    // Bin 40 of a 2048-sample window at 44.1 kHz.
    const double frequency = 40.0 * rate / SoundTexture::windowSize;
    // Quiet enough that the peak stays below the top of the scale (-30 dB).
    const std::vector<int16_t> samples = tone(frequency, 0.005, 3.0);
    SoundTexture texture;
    const auto& bytes = texture.at(songOf(samples), 2.0);
    const auto peak = std::max_element(bytes.begin(), bytes.begin() + SoundTexture::width);
    EXPECT_EQ(peak - bytes.begin(), 40);
    EXPECT_GT(*peak, 100);
    EXPECT_LT(*peak, 255);
    // Far from the tone the Blackman window leaves almost nothing.
    EXPECT_EQ(bytes[200], 0);
}

TEST(SoundTexture, TheWaveformRowFollowsTheSamplesUpToTheSongTime) {
    const std::vector<int16_t> samples = tone(441.0, 0.5, 1.0);
    const SongSamples song = songOf(samples);
    SoundTexture texture;
    const double songTime = 0.5;
    const auto& bytes = texture.at(song, songTime);
    const int64_t now = static_cast<int64_t>(songTime * rate);
    for (int n = 0; n < SoundTexture::width; n += 37) {
        EXPECT_EQ(bytes[SoundTexture::width + n], waveformByte(song.monoAt(now - SoundTexture::width + n))) << n;
    }
    // 128 x (1 + v): the tone's half amplitude spans about 64 to 192.
    const auto row = bytes.begin() + SoundTexture::width;
    EXPECT_NEAR(*std::max_element(row, bytes.end()), 191, 1);
    EXPECT_NEAR(*std::min_element(row, bytes.end()), 64, 1);
}

TEST(SoundTexture, TheSameSongTimeGivesTheSameBytesAtAnyFrameRateAndAfterASeek) {
    // A tone that changes pitch, so the smoothing has something to carry.
    std::vector<int16_t> samples = tone(300.0, 0.4, 2.0);
    const std::vector<int16_t> later = tone(2000.0, 0.4, 2.0);
    std::copy(later.begin() + rate * 2, later.end(), samples.begin() + rate * 2);
    const SongSamples song = songOf(samples);
    SoundTexture at30, at60, fresh;
    std::vector<std::array<unsigned char, 1024>> frames30, frames60;
    for (int frame = 0; frame <= 45; ++frame) frames30.push_back(at30.at(song, frame / 30.0));
    for (int frame = 0; frame <= 90; ++frame) frames60.push_back(at60.at(song, frame / 60.0));
    for (int frame = 0; frame <= 45; ++frame) {
        EXPECT_EQ(frames30[frame], frames60[frame * 2]) << "at " << frame / 30.0 << " s";
    }
    // A seek back and a texture that never saw the frames before agree too.
    EXPECT_EQ(at60.at(song, 1.1), fresh.at(song, 1.1));
}

TEST(SoundTexture, BytesScaleDecibelsAndSamples) {
    EXPECT_EQ(spectrumByte(0.0), 0);
    EXPECT_EQ(spectrumByte(1e-5), 0);                     // -100 dB
    EXPECT_EQ(spectrumByte(std::pow(10.0, -1.5)), 255);   // -30 dB
    EXPECT_EQ(spectrumByte(std::pow(10.0, -3.25)), 127);  // -65 dB, half way
    EXPECT_EQ(spectrumByte(1.0), 255);
    EXPECT_EQ(waveformByte(0.0f), 128);
    EXPECT_EQ(waveformByte(-1.0f), 0);
    EXPECT_EQ(waveformByte(0.999f), 255);
    EXPECT_EQ(waveformByte(1.0f), 255);
}

TEST(SoundTexture, WithoutASongTheSpectrumIsSilentAndTheWaveformFlat) {
    SoundTexture texture;
    const auto& bytes = texture.at(SongSamples(), 3.0);
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.begin() + 512, [](unsigned char b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(bytes.begin() + 512, bytes.end(), [](unsigned char b) { return b == 128; }));
}

}  // namespace
