#pragma once

#include "ScratchDir.h"

#include <string>

// A generated song: a sine of known frequency, level and length, after `silence`
// seconds of silence, written with libsndfile in any format it can write (for example
// SF_FORMAT_OGG | SF_FORMAT_VORBIS). `seconds` is the whole length.
struct ToneSong {
    int format;
    double seconds;
    double frequency = 440.0;
    double amplitude = 0.5;
    int rate = 44100;
    int channels = 2;
    double silence = 0.0;
};

// Writes `song` to `path`; false when libsndfile cannot.
bool writeToneSong(const std::string& path, const ToneSong& song);
