// Writes a song as Ogg Vorbis, byte for byte the same for the same samples.
#pragma once
#include <string>

#include "Instruments.h"

// 44.1 kHz stereo. Returns false when the file cannot be written.
bool writeOggVorbis(const StereoBuffer& song, const std::string& path);
