#pragma once
#include "FrameClock.h"
#include "FrameSizeText.h"

#include <string>

// The video quality when none is asked for: x264's constant rate factor, where 0 is
// lossless, 51 the worst and about 18 looks the same as its source.
constexpr int defaultCrf = 18;

// What `quorvane capture` is asked to do.
struct CaptureOptions {
    // The demo folder; empty for the working directory.
    std::string demoDir;
    // Exactly one of the two is set: an MP4 file, or a folder for a PNG sequence and WAV.
    std::string videoPath;
    std::string pngFolder;
    FrameRate rate;
    // 0 x 0 takes the script's window size.
    int width = 0;
    int height = 0;
    double from = 0;
    // Negative: to the song's end.
    double to = -1;
    int crf = defaultCrf;
    bool overwrite = false;
    // Empty: no profile.
    std::string profilePath;
};
