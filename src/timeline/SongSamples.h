#pragma once
#include <cstdint>

// The decoded song as resources read it: 16-bit interleaved samples at `rate`. The sound
// layer owns them; they stay while the song is loaded.
struct SongSamples {
    const int16_t* data = nullptr;
    int64_t frames = 0;
    int rate = 0;
    int channels = 0;

    bool empty() const { return !data || frames <= 0 || rate <= 0 || channels <= 0; }
    // The mean of the channels at `frame`, from -1 to 1; 0 outside the song.
    float monoAt(int64_t frame) const {
        if (empty() || frame < 0 || frame >= frames) return 0.0f;
        const int16_t* first = data + frame * channels;
        int sum = 0;
        for (int channel = 0; channel < channels; ++channel) sum += first[channel];
        return static_cast<float>(sum) / (32768.0f * static_cast<float>(channels));
    }
};
