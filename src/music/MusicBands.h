#pragma once
#include "SpectrumBands.h"

// How many magnitudes each band averages.
const int musicBandWidth = 51;

// Ten bands from at least 510 magnitudes, lowest frequencies first:
// the mean of 51 entries each; bands 1 to 9 are lifted by growing gains, because music
// carries far less energy up there, and clipped at 1. Band 0 stays a plain mean.
void musicBands(const float* magnitudes, float* values);

// Mean of the 128 lowest-frequency magnitudes.
float musicBass(const float* magnitudes);
