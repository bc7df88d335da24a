#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SongAnalysis;

// A song decoded whole into memory in the mixing format (16-bit, interleaved). Holding
// every sample makes seeking and the position exact to the sample, lets the spectrum
// read the very moment being heard, and keeps decoding out of the audio callback.
class CSoundStream {
public:
    std::vector<int16_t> samples;
    int rate = 0;
    int channels = 0;
    // Where playback starts, or is, while the stream is not playing.
    int64_t startFrame = 0;
    bool playing = false;
    // Made on first request and kept with the samples it was learned from, so a reload of
    // the unchanged song does not analyse it again.
    std::shared_ptr<const SongAnalysis> analysis;

    int64_t frameCount() const { return channels > 0 ? int64_t(samples.size()) / channels : 0; }
};

// Decodes the song at `path` (any format libsndfile recognises from the file's
// contents) and converts it to `rate` and `channels`. Returns a SoundError code; on
// success `stream` holds the samples. A truncated or damaged file keeps what decoded;
// one that decodes to nothing is an error.
int decodeSong(const std::string& path, int rate, int channels, CSoundStream& stream);

// Milliseconds of song before `frame`, truncated.
int64_t framesToMs(int64_t frame, int rate);
// The first frame at or after `ms`, so that framesToMs(msToFrames(ms)) == ms.
int64_t msToFrames(int64_t ms, int rate);
