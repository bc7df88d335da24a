#pragma once
#include "TimelinePicture.h"

#include <string>

// The song's ten bands over its whole length, `perSecond` samples a second, computed as
// playback computes them: the decoded song on a manual clock, analysed at each time. Empty
// when the song does not decode.
BandCurves analyseSongBands(const std::string& songFile, double perSecond);
