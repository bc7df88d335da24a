#include "CFrequencyAnalyser.h"

#include <fftw3.h>

#include <cmath>

CFrequencyAnalyser::CFrequencyAnalyser() {
    input = fftwf_alloc_real(windowSize);
    output = fftwf_alloc_complex(windowSize / 2 + 1);
    // FFTW_ESTIMATE leaves the buffers untouched and picks the same plan every run, so
    // the same samples always give the same magnitudes.
    plan = fftwf_plan_dft_r2c_1d(windowSize, input, output, FFTW_ESTIMATE);
    // The periodic Hann window sums to windowSize / 2; a sine of amplitude A then
    // peaks at A * windowSize / 4, so 4 / windowSize brings it to A.
    const double pi = 3.14159265358979323846;
    for (int n = 0; n < windowSize; n++) {
        window[n] = float(0.5 - 0.5 * std::cos(2.0 * pi * n / windowSize));
    }
    clear();
}

CFrequencyAnalyser::~CFrequencyAnalyser() {
    fftwf_destroy_plan(plan);
    fftwf_free(output);
    fftwf_free(input);
}

void CFrequencyAnalyser::analyse(const int16_t* samples, int channels, int64_t frameCount, int64_t endFrame) {
    const float sampleScale = 1.0f / (32768.0f * channels);
    int64_t first = endFrame - windowSize;
    for (int n = 0; n < windowSize; n++) {
        int64_t frame = first + n;
        float mono = 0.0f;
        if (frame >= 0 && frame < frameCount) {
            const int16_t* frameSamples = samples + frame * channels;
            int sum = 0;
            for (int c = 0; c < channels; c++) {
                sum += frameSamples[c];
            }
            mono = float(sum) * sampleScale;
        }
        input[n] = mono * window[n];
    }
    fftwf_execute(plan);
    const float magnitudeScale = 4.0f / windowSize;
    for (int bin = 0; bin < binCount; bin++) {
        values[bin] = std::sqrt(output[bin][0] * output[bin][0] + output[bin][1] * output[bin][1]) * magnitudeScale;
    }
}

void CFrequencyAnalyser::clear() {
    for (int bin = 0; bin < binCount; bin++) {
        values[bin] = 0.0f;
    }
}
