#include "SoundSegment.h"

#include <algorithm>
#include <cstring>

void SoundSegment::copy(int64_t offset, int64_t count, int16_t* out) const {
    const int64_t start = firstSample + offset;
    // The part of [start, start + count) that the song holds; the rest is silence.
    const int64_t songStart = std::clamp<int64_t>(start, 0, song.frames);
    const int64_t songEnd = std::clamp<int64_t>(start + count, 0, song.frames);
    std::fill(out, out + count * song.channels, int16_t(0));
    if (songEnd > songStart) {
        std::memcpy(out + (songStart - start) * song.channels, song.data + songStart * song.channels,
                    static_cast<size_t>(songEnd - songStart) * song.channels * sizeof(int16_t));
    }
}
