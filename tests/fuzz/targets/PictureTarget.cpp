#include "FuzzTargets.h"
#include "PictureFile.h"
#include "TextureImage.h"

#include <algorithm>

namespace {

// A driver's largest texture side for the fuzzer: pictures up to 1024 x 1024 pixels decode,
// so a run spends its time in the decoders, not in memset.
constexpr unsigned fuzzTextureSide = 2048;

}  // namespace

int fuzzPictures(const uint8_t* data, std::size_t size) {
    TextureImage image;
    if (!decodeImage(data, size, picturePixelBudget(fuzzTextureSide), image)) return 0;
    // What the texture loader makes of it: each side a power of two, then the mipmap chain
    // the driver builds, halving down to one texel.
    TextureImage level = scaleImage(image, std::min(powerOfTwoAtLeast(image.width), fuzzTextureSide),
                                    std::min(powerOfTwoAtLeast(image.height), fuzzTextureSide));
    while (level.width > 1 || level.height > 1) {
        level = scaleImage(level, std::max(1u, level.width / 2), std::max(1u, level.height / 2));
    }
    return 0;
}
