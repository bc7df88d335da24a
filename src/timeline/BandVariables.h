#pragma once
#include "SpectrumBands.h"

#include <string>

// The names by which modifier formulas read the spectrum bands: "m#fft0" to "m#fft9" for
// bands 0 to 9; band 0 is also "m#fft".
const std::string& bandVariableName(int band);
// The band a formula variable reads, or -1 when the name is none of those.
int bandOfVariable(const std::string& name);
// Band 0 under a name of its own as well.
extern const char* const plainBandName;
