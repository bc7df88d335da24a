// The sample demo's song, "first light": A minor, 120 beats per minute, arranged on the
// sections of DemoPlan.h so that the picture can follow it.
#pragma once
#include <string>

#include "Instruments.h"

StereoBuffer composeSong();
// Ogg Vorbis, 44.1 kHz stereo. Returns false when the file cannot be written.
bool writeSong(const StereoBuffer& song, const std::string& path);
