#pragma once

#include <cstdint>

struct fftwf_plan_s;

// Frequency magnitudes of the moment being heard: a Hann-windowed 1024-point transform of
// the most recent 1024 mono frames (channels mixed), 512 magnitudes from low to high
// frequencies, scaled so that a full-scale sine gives about 1.0 at its bin.
class CFrequencyAnalyser {
public:
    static const int windowSize = 1024;
    static const int binCount = 512;

    CFrequencyAnalyser();
    ~CFrequencyAnalyser();
    CFrequencyAnalyser(const CFrequencyAnalyser&) = delete;
    CFrequencyAnalyser& operator=(const CFrequencyAnalyser&) = delete;

    // Analyses the windowSize frames of 16-bit interleaved `samples` (of `frameCount`
    // frames) that end just before `endFrame`; frames outside the song count as silence.
    void analyse(const int16_t* samples, int channels, int64_t frameCount, int64_t endFrame);
    // All magnitudes zero, as when nothing plays.
    void clear();
    const float* magnitudes() const { return values; }

private:
    float window[windowSize];
    float values[binCount];
    float* input = nullptr;
    float (*output)[2] = nullptr;
    fftwf_plan_s* plan = nullptr;
};
