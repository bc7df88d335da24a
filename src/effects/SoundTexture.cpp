/*
 * Builds the 512 × 2 sound texture from decoded song samples. at() rebuilds the whole byte array
 * for a song time. It takes each analysis step's windowed spectrum from stepMagnitudes, which runs
 * the radix-2 transform below and caches the result by step. The cache belongs to one sample
 * buffer and is emptied when the song's data pointer changes. at() also trims the cache to the
 * steps the current smoothing needs, so moving the time forward reuses all but the newest steps.
 */
#include "SoundTexture.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace {

constexpr double pi = 3.14159265358979323846;

// In place, radix 2; the size is a power of two.
void transform(std::vector<std::complex<double>>& values) {
    const size_t size = values.size();
    // The first pass puts the values in bit-reversed index order: j is i with its bits reversed,
    // carried by hand, and swapping only when i < j touches each pair once. For size 8, i = 1
    // gives j = 4 and i = 3 gives j = 6.
    for (size_t i = 1, j = 0; i < size; ++i) {
        size_t bit = size >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(values[i], values[j]);
    }
    // Butterfly passes over blocks that double in length. turn walks the twiddle factors by
    // repeated multiplication with unit instead of a cos and sin for each k, and the negative
    // angle makes this the forward transform.
    for (size_t length = 2; length <= size; length <<= 1) {
        const double angle = -2.0 * pi / static_cast<double>(length);
        const std::complex<double> unit(std::cos(angle), std::sin(angle));
        for (size_t start = 0; start < size; start += length) {
            std::complex<double> turn(1.0, 0.0);
            for (size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> even = values[start + k];
                const std::complex<double> odd = values[start + k + length / 2] * turn;
                values[start + k] = even + odd;
                values[start + k + length / 2] = even - odd;
                turn *= unit;
            }
        }
    }
}

// The sample frame an analysis step ends before.
int64_t stepEnd(const SongSamples& song, int64_t step) {
    // Integer division truncates: at 44100 Hz, step 61 ends before frame 61 × 44100 / 60 = 44835.
    return step * song.rate / SoundTexture::stepsPerSecond;
}

}  // namespace

unsigned char spectrumByte(double magnitude) {
    constexpr double lowest = -100.0;
    constexpr double highest = -30.0;
    // Zero, negative and NaN magnitudes give 0 instead of reaching the log. For example, 0.001 is
    // -60 dB, scaled to 255 × 40 / 70 ≈ 145.7, and floored to 145.
    if (!(magnitude > 0.0)) return 0;
    const double decibels = 20.0 * std::log10(magnitude);
    const double scaled = 255.0 * (decibels - lowest) / (highest - lowest);
    return static_cast<unsigned char>(std::clamp(std::floor(scaled), 0.0, 255.0));
}

unsigned char waveformByte(float value) {
    // -1 gives 0, silence gives 128, and 1 gives 256, which is clamped to 255.
    const double scaled = 128.0 * (1.0 + static_cast<double>(value));
    return static_cast<unsigned char>(std::clamp(std::floor(scaled), 0.0, 255.0));
}

SoundTexture::SoundTexture() : window(windowSize) {
    // Blackman, as Web Audio's analyser windows its spectrum.
    for (int n = 0; n < windowSize; ++n) {
        // Dividing by windowSize rather than windowSize - 1 makes the window periodic.
        const double phase = 2.0 * pi * n / windowSize;
        window[n] = static_cast<float>(0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase));
    }
}

const std::vector<float>& SoundTexture::stepMagnitudes(const SongSamples& song, int64_t step) {
    const auto known = magnitudesByStep.find(step);
    if (known != magnitudesByStep.end()) return known->second;
    std::vector<std::complex<double>> values(windowSize);
    // For steps ending within the first 2048 frames, first is negative, and monoAt is asked for
    // those frames as they are.
    const int64_t first = stepEnd(song, step) - windowSize;
    for (int n = 0; n < windowSize; ++n) values[n] = song.monoAt(first + n) * static_cast<double>(window[n]);
    transform(values);
    std::vector<float> magnitudes(width);
    // Each bin is rate / 2048 wide, so at 44100 Hz the kept 512 bins reach about 11025 Hz.
    for (int bin = 0; bin < width; ++bin) magnitudes[bin] = static_cast<float>(std::abs(values[bin]) / windowSize);
    // std::map nodes do not move, so the returned reference stays valid through later inserts
    // until this step is erased.
    return magnitudesByStep.emplace(step, std::move(magnitudes)).first->second;
}

const std::array<unsigned char, SoundTexture::width * SoundTexture::height>& SoundTexture::at(const SongSamples& song,
                                                                                              double songTime) {
    // The cache is keyed by step alone, so a different sample buffer must empty it.
    if (song.data != cachedSong) {
        magnitudesByStep.clear();
        cachedSong = song.data;
    }
    // Without samples, the spectrum row is all 0 and the waveform row is all 128, the byte of
    // silence.
    if (song.empty()) {
        bytes.fill(0);
        std::fill(bytes.begin() + width, bytes.end(), waveformByte(0.0f));
        return bytes;
    }
    // At songTime 1.0, lastStep is 60 and firstStep is 13: 48 steps fold into the smoothing.
    const int64_t lastStep = static_cast<int64_t>(std::floor(songTime * stepsPerSecond));
    const int64_t firstStep = lastStep - smoothingSteps + 1;
    // Steps out of the smoothing's reach are never asked for again at later times.
    magnitudesByStep.erase(magnitudesByStep.begin(), magnitudesByStep.lower_bound(firstStep));
    // Steps after lastStep remain only after the time moves back; dropping them keeps the map to
    // the current reach.
    magnitudesByStep.erase(magnitudesByStep.upper_bound(lastStep), magnitudesByStep.end());
    std::vector<double> smoothed(width, 0.0);
    // Smoothing starts from zero on each call and runs from oldest to newest, so the newest step
    // weighs 0.2 and the one before it 0.16.
    for (int64_t step = firstStep; step <= lastStep; ++step) {
        const std::vector<float>& magnitudes = stepMagnitudes(song, step);
        for (int bin = 0; bin < width; ++bin) smoothed[bin] = 0.8 * smoothed[bin] + 0.2 * magnitudes[bin];
    }
    for (int bin = 0; bin < width; ++bin) bytes[bin] = spectrumByte(smoothed[bin]);
    const int64_t now = static_cast<int64_t>(std::floor(songTime * song.rate));
    // These are the width samples just before frame now; at songTime 0 all of them lie before the
    // song.
    for (int n = 0; n < width; ++n) bytes[width + n] = waveformByte(song.monoAt(now - width + n));
    return bytes;
}
