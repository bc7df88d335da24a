#pragma once
#include "CaptureOutput.h"
#include "CaptureRange.h"
#include "OutputFile.h"
#include "SoundSegment.h"

#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwrContext;
struct SwsContext;

// A video file (MP4, QuickTime or Matroska, as its name says): the frames as H.264 in
// yuv420p (turned upright and converted from RGBA), their sound as AAC, both from time 0
// and of the same length to the sample. Written to a temporary file beside the target,
// which gets the target's name when finished, or straight into a device or pipe.
class VideoEncoder : public CaptureOutput {
public:
    VideoEncoder(const std::string& target, bool overwrite, int width, int height, const CaptureRange& range,
                 const SoundSegment& sound, int crf);
    ~VideoEncoder() override;
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Checks the target, opens the encoders and the file. False with failure() saying why.
    bool open();
    bool writeFrame(const unsigned char* rgba) override;
    bool finish(const std::function<bool()>& giveUp) override;
    int64_t framesWritten() const override { return frames; }
    uint64_t bytesWritten() const override { return bytes; }
    const std::string& failure() const override { return failureText; }

    // Where the writer's time goes: RGBA to yuv420p, and encoding with writing.
    double conversionSeconds() const { return convertTime; }
    double encodingSeconds() const { return encodeTime; }
    // Whether finishing was asked to give up.
    bool givingUp() const { return stopAsked && stopAsked(); }

private:
    bool openVideo();
    bool openSound();
    // Sends `frame` (null to drain the encoder) and writes every packet that comes out.
    bool encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame);
    // Encodes the sound up to `endSample` samples into the segment, in whole encoder
    // frames; `last` also sends what is left as a shorter final frame.
    bool encodeSoundUpTo(int64_t endSample, bool last);
    bool fail(const std::string& what, int error);
    void close();

    OutputFile file;
    int width;
    int height;
    CaptureRange range;
    SoundSegment sound;
    int crf;
    int64_t frames = 0;
    int64_t soundSent = 0;
    uint64_t bytes = 0;
    std::string failureText;
    double convertTime = 0;
    double encodeTime = 0;
    std::function<bool()> stopAsked;

    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* soundFrame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* toYuv = nullptr;
    SwrContext* toPlanar = nullptr;
    std::vector<int16_t> soundChunk;
};
