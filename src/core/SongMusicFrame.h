#pragma once
#include "MusicFrame.h"
#include "SongAnalysis.h"

// The song's normalised bands and hits at song time t, from its analysis and the frame's ten
// bands as the player reads them.
void readMusicFrame(const SongAnalysis& song, const float* bands, double t, MusicFrame& frame);
