#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What an MP4 file holds, read back with libavformat and decoded with libavcodec, as a
// player would see it.
struct VideoContents {
    bool opened = false;
    std::string failure;
    // The demuxer that read it ("mov,mp4,m4a,3gp,3g2,mj2", "matroska,webm") and, for the
    // first, the file's brand ("isom" for MP4, "qt  " for QuickTime).
    std::string formatName;
    std::string majorBrand;
    int videoStreams = 0;
    int audioStreams = 0;
    int width = 0;
    int height = 0;
    // The frame rate the file declares, as a fraction.
    int rateNumerator = 0;
    int rateDenominator = 0;
    // The video stream's length in seconds, from its own time stamps.
    double videoSeconds = 0;
    int64_t decodedFrames = 0;
    int sampleRate = 0;
    int channels = 0;
    // The sound stream's length in samples, as its time stamps and edit list give it:
    // what a player plays.
    int64_t soundSamples = 0;
    // The first channel of the decoded sound, with the encoder's priming removed as the
    // file says; it may run on into the padding of the encoder's last frame.
    std::vector<float> sound;
    // Frame `keptFrame`, converted back to RGB with the colour matrix the file declares:
    // rows from the top, 3 bytes a pixel.
    std::vector<unsigned char> keptRgb;
};

// Decodes every frame and all the sound of `path`, keeping frame `keptFrame` as RGB.
VideoContents readVideo(const std::string& path, int64_t keptFrame = 0);

// The power of `frequency` in `samples` at `rate` (the Goertzel filter), normalised so
// that a sine of amplitude A gives about A * A / 4.
double tonePower(const std::vector<float>& samples, size_t first, size_t count, double frequency, int rate);
