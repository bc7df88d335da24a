/*
 * Turns script-given window sides into a usable size: completeScreenSize fills a missing side at
 * 4:3, and limitScreenSize caps each side.
 */
#include "ScreenSize.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

int toSide(int64_t side) {
    return static_cast<int>(std::clamp<int64_t>(side, 1, INT_MAX));
}

}  // namespace

ScreenSize completeScreenSize(int width, int height) {
    if (width <= 0 && height <= 0) return {640, 480};
    // Computed in 64 bits, then clamped: a height of 600 gives a width of 800, and a height of
    // 2000000000 gives 2666666666, which is held at INT_MAX.
    if (width <= 0) return {toSide(int64_t{height} * 4 / 3), height};
    // A width of 1 gives 0 here, which toSide raises to 1.
    if (height <= 0) return {width, toSide(int64_t{width} * 3 / 4)};
    return {width, height};
}

ScreenSize limitScreenSize(ScreenSize size, int largestWidth, int largestHeight) {
    if (largestWidth > 0) size.width = std::min(size.width, largestWidth);
    if (largestHeight > 0) size.height = std::min(size.height, largestHeight);
    return size;
}
