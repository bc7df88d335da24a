// The sample demo's song, "first light": A minor, 120 beats per minute, arranged on the
// sections of DemoPlan.h so that the picture can follow it.
#pragma once
#include "Instruments.h"

StereoBuffer composeSong();
