#pragma once
#include "DemoFolder.h"

// The demo the capture tests record: a 160 x 120 window; its song is silence for
// toneStart seconds, then a toneFrequency sine. Its pictures change on every frame (a
// red plane fading in over the whole song, a blue one fading in and out from 1 s to 2 s)
// and a green square 25 pixels above the middle moves right at 10 pixels a second, so a
// frame drawn at the wrong time, upside down or off-centre shows.
constexpr double toneStart = 0.5;
constexpr double toneFrequency = 1000.0;
constexpr int demoWidth = 160;
constexpr int demoHeight = 120;

void writeCaptureDemo(const DemoFolder& folder, double songSeconds);
