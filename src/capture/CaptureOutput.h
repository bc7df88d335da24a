#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Where the frames of a capture go, with the sound that belongs to them: a video file,
// or a folder of pictures and a sound file. Used from one thread at a time.
class CaptureOutput {
public:
    virtual ~CaptureOutput() = default;
    // Writes the next frame: RGBA rows, bottom row first, of the capture's size. False
    // once writing failed; failure() says why.
    virtual bool writeFrame(const unsigned char* rgba) = 0;
    // Completes the output with the frames written so far and their sound, and gives
    // every file its final name. False on failure, leaving no partial file under a final
    // name; also when `giveUp` (asked often, so the wait is short) says to stop.
    virtual bool finish(const std::function<bool()>& giveUp) = 0;
    virtual int64_t framesWritten() const = 0;
    // Bytes in the finished files.
    virtual uint64_t bytesWritten() const = 0;
    virtual const std::string& failure() const = 0;
};
