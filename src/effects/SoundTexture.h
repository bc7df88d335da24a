#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "SongSamples.h"

// Shadertoy's 512 × 2 sound texture of the song at a song time, one byte a texel:
// row 0 the spectrum, row 1 the waveform.
//
// Row 0: 2048 samples of the mono mix ending at an analysis step, under a Blackman window,
// magnitudes divided by 2048, smoothed as s = 0.8 s' + 0.2 m from step to step, in dB
// clamped to -100 ... -30 and scaled to 0 ... 255 (the first 512 bins). The steps are
// fixed in song time, 60 a second, and the smoothing starts from silence 48 steps back
// (0.8^48 leaves less than 1/40000 of older spectra), so the texture is a function of the
// song time alone: every frame rate and every capture give the same bytes at the same time.
// Row 1: the 512 samples of the mono mix up to the song time, as 128 × (1 + v).
class SoundTexture {
public:
    static constexpr int width = 512;
    static constexpr int height = 2;
    static constexpr int windowSize = 2048;
    static constexpr int stepsPerSecond = 60;
    static constexpr int smoothingSteps = 48;

    SoundTexture();

    // The texture's bytes at `songTime`: row 0 then row 1, `width` bytes each.
    const std::array<unsigned char, width * height>& at(const SongSamples& song, double songTime);

private:
    // The magnitudes (divided by the window size) of the first `width` bins of the window
    // ending at `step`, computed once while the step stays within the smoothing's reach.
    const std::vector<float>& stepMagnitudes(const SongSamples& song, int64_t step);

    std::vector<float> window;
    std::map<int64_t, std::vector<float>> magnitudesByStep;
    const int16_t* cachedSong = nullptr;
    std::array<unsigned char, width * height> bytes{};
};

// The byte of a smoothed magnitude: 255 × (dB + 100) / 70, clamped to 0 ... 255.
unsigned char spectrumByte(double magnitude);
// The byte of a sample from -1 to 1: 128 × (1 + v), clamped to 0 ... 255.
unsigned char waveformByte(float value);
