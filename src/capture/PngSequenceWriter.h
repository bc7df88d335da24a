#pragma once
#include "CaptureOutput.h"
#include "CaptureRange.h"
#include "SoundSegment.h"

#include <vector>

// A folder of numbered PNG pictures, frame_000000.png on, and the sound of those frames
// as sound.wav (16-bit PCM). Both are the same bytes for the same frames and sound. Each
// picture is written under a temporary name and renamed once complete, so an
// interrupted capture leaves only whole pictures.
class PngSequenceWriter : public CaptureOutput {
public:
    // `folder` is claimed and cleared: see PngFolder.
    PngSequenceWriter(std::string folder, int width, int height, const CaptureRange& range, const SoundSegment& sound);
    bool writeFrame(const unsigned char* rgba) override;
    bool finish(const std::function<bool()>& giveUp) override;
    int64_t framesWritten() const override { return frames; }
    uint64_t bytesWritten() const override { return bytes; }
    const std::string& failure() const override { return failureText; }

private:
    bool writeSound(const std::string& path, const std::function<bool()>& giveUp);

    std::string folder;
    int width;
    int height;
    CaptureRange range;
    SoundSegment sound;
    int64_t frames = 0;
    uint64_t bytes = 0;
    std::string failureText;
    std::vector<unsigned char> uprightRgb;
    std::vector<unsigned char> png;
};

// The file name of picture `frame` of a sequence: "frame_000042.png".
std::string pngFrameName(int64_t frame);
// The sound file beside the pictures.
extern const char* const pngSequenceSoundName;
