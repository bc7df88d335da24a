#pragma once
#include "SongAnalysis.h"
#include "TimelinePicture.h"

#include <string>

// The song's ten bands over its whole length, `perSecond` samples a second, computed as
// playback computes them: the decoded song on a manual clock, analysed at each time. Empty
// when the song does not decode. `analysis`, when given, receives the song's loudest bands
// and onsets, which format 2's music values read, from the same decoding.
BandCurves analyseSongBands(const std::string& songFile, double perSecond, SongAnalysis* analysis = nullptr);
