/*
 * Checks the noise tiling for a window. A quarter of each side, truncated, is captured, one pixel
 * less is copied, and the patch is laid in tiles from the window's bottom-left corner.
 */
#include "WhiteNoiseLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(WhiteNoiseLayout, A640By480WindowCopiesA159By119PatchAndTilesIt) {
    const WhiteNoiseLayout layout{640, 480};
    EXPECT_EQ(layout.captureWidth(), 160u);
    EXPECT_EQ(layout.captureHeight(), 120u);
    EXPECT_EQ(layout.copyWidth(), 159u);
    EXPECT_EQ(layout.copyHeight(), 119u);
    EXPECT_FLOAT_EQ(layout.patchWidth(), 160);
    EXPECT_FLOAT_EQ(layout.patchHeight(), 120);
    const float columns[4] = {-320, -160, 0, 160};
    // Rows step by the copied height, 119, starting at -240, while columns step by the full patch
    // width, 160, starting at -320.
    const float rows[4] = {-240, -121, -2, 117};
    for (int n = 0; n < 4; ++n) {
        EXPECT_FLOAT_EQ(layout.tileX(n), columns[n]) << "column " << n;
        EXPECT_FLOAT_EQ(layout.tileY(n), rows[n]) << "row " << n;
    }
    // The top row ends three pixels below the window's top edge.
    EXPECT_FLOAT_EQ(layout.tileY(3) + layout.patchHeight(), 240 - 3);
}

TEST(WhiteNoiseLayout, QuartersAreTruncatedAndTinyWindowsCopyNothing) {
    const WhiteNoiseLayout odd{643, 481};
    EXPECT_EQ(odd.captureWidth(), 160u);
    EXPECT_EQ(odd.captureHeight(), 120u);
    EXPECT_EQ(odd.copyWidth(), 159u);
    EXPECT_FLOAT_EQ(odd.patchWidth(), 160.75f);

    // A side under 4 pixels captures 0, and the copy stays at 0 instead of wrapping below it.
    const WhiteNoiseLayout tiny{3, 0};
    EXPECT_EQ(tiny.captureWidth(), 0u);
    EXPECT_EQ(tiny.copyWidth(), 0u);
    EXPECT_EQ(tiny.copyHeight(), 0u);
}

}  // namespace
