#pragma once
#include "CMusic.h"

#include <cstdint>

// The part of the decoded song that a capture writes, from its first frame's sample on.
// Past the song's end it reads as silence, so the sound always lasts as long as the
// frames. It only points at the song, which the demo keeps unchanged while it is loaded.
class SoundSegment {
public:
    SoundSegment(const CMusic::Samples& song, int64_t firstSample) : song(song), firstSample(firstSample) {}

    int rate() const { return song.rate; }
    int channels() const { return song.channels; }
    // Copies `count` sample frames, starting `offset` frames into the segment, into `out`
    // (count x channels interleaved values).
    void copy(int64_t offset, int64_t count, int16_t* out) const;

private:
    CMusic::Samples song;
    int64_t firstSample;
};
