/*
 * Maps spectrum band numbers to the variable names modifier formulas use, and back. The names are
 * formatted once and shared.
 */
#include "BandVariables.h"

#include <array>

namespace {

// "m#fft0" .. "m#fft9", built once instead of formatted every frame.
const std::array<std::string, spectrumBandCount>& bandNames() {
    static const std::array<std::string, spectrumBandCount> names = [] {
        std::array<std::string, spectrumBandCount> built;
        for (int band = 0; band < spectrumBandCount; ++band) built[band] = "m#fft" + std::to_string(band);
        return built;
    }();
    return names;
}

}  // namespace

const char* const plainBandName = "m#fft";

const std::string& bandVariableName(int band) {
    // at() throws std::out_of_range for a band below 0 or at or above spectrumBandCount.
    return bandNames().at(static_cast<size_t>(band));
}

int bandOfVariable(const std::string& name) {
    // "m#fft" is checked first and gives 0. For example, "m#fft3" gives 3 and "m#fft10" gives -1.
    if (name == plainBandName) return 0;
    const auto& names = bandNames();
    for (int band = 0; band < spectrumBandCount; ++band) {
        if (names[band] == name) return band;
    }
    return -1;
}
