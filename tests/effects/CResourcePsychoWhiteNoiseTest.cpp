/*
 * Tests CResourcePsychoWhiteNoise, which at load creates a 256 x 128 capture texture and on play
 * covers the window with 4 x 4 tiles of one grey noise patch. The tests check that the tiles
 * repeat, that the top pixel rows stay clear and that the tint only multiplies. They also check
 * that the result does not depend on shading left on by an earlier scene, and that blend and
 * texture state are left as asserted. sampleXs and sampleYs are points inside the first tile.
 */
#include "CResourcePsychoWhiteNoise.h"
#include "FrameReadback.h"
#include "RenderTest.h"
#include "ScriptedResource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

namespace {

// Window pixel rows [119 m, 119 m + 119] belong to tile row m; columns [160 n, 160 n + 159]
// to tile column n. These sample points keep clear of the rows where tiles overlap.
const int sampleXs[] = {3, 40, 81, 122, 150};
const int sampleYs[] = {4, 37, 66, 99, 110};

}  // namespace

using PsychoWhiteNoise = LoadedResourceTest;

// A handle of at least 0 shows that the capture texture was created at load.
TEST_F(PsychoWhiteNoise, CapturesAQuarterOfTheWindowInA256By128Texture) {
    CResourcePsychoWhiteNoise noise;
    load(noise, {});
    ASSERT_GE(noise.capture.getHandle(), 0);
    EXPECT_EQ(render.getTextureWidth(noise.capture.getHandle()), 256u);
    EXPECT_EQ(render.getTextureHeight(noise.capture.getHandle()), 128u);
}

// The window starts red, so an undrawn tile would show. Each sampled grey must repeat, within 1,
// at the same spot of all 16 tiles, 160 pixels apart across and 119 apart up.
TEST_F(PsychoWhiteNoise, TilesRepeatOneGreyPatchOverTheWholeWindow) {
    fillWindow(1, 0, 0);
    CResourcePsychoWhiteNoise noise;
    load(noise, {{"num_x", "20"}, {"num_y", "20"}});
    noise.play(1);

    std::set<int> greys;
    for (int px : sampleXs) {
        for (int py : sampleYs) {
            const Rgba first = readPixel(px, py);
            EXPECT_EQ(first[0], first[1]) << "grey at " << px << "," << py << ": " << describe(first);
            EXPECT_EQ(first[1], first[2]) << "grey at " << px << "," << py << ": " << describe(first);
            EXPECT_LE(first[0], 128) << "noise is at most half bright";
            greys.insert(first[0]);
            for (int n = 0; n < 4; ++n) {
                for (int m = 0; m < 4; ++m) {
                    const Rgba copy = readPixel(px + 160 * n, py + 119 * m);
                    EXPECT_TRUE(pixelNear(copy, first, 1)) << "tile " << n << "," << m << " at " << px << "," << py
                                                           << ": " << describe(copy) << " against " << describe(first);
                }
            }
        }
    }
    EXPECT_GT(greys.size(), 3u) << "the patch is noise, not one flat grey";
}

// Offscreen (a capture, the editor), after a scene left flat shading on, the noise draws as
// after none, and leaves the shading as it found it.
TEST_F(PsychoWhiteNoise, AfterASceneOffscreenDrawsAsAfterNone) {
    // std::srand(7) before each frame gives both frames the same random numbers, so any difference
    // comes from the shading. frames[0] holds the GL_SMOOTH frame and frames[1] the GL_FLAT one.
    ASSERT_TRUE(render.renderOffscreen(640, 480));
    CResourcePsychoWhiteNoise noise;
    load(noise, {{"num_x", "20"}, {"num_y", "20"}});
    std::vector<unsigned char> frames[2];
    for (GLenum shading : {GL_SMOOTH, GL_FLAT}) {
        fillWindow(1, 0, 0);
        std::srand(7);
        frames[shading == GL_FLAT] = frameDrawnAfterShading(shading, [&] { noise.play(1); });
    }
    EXPECT_TRUE(frames[0] == frames[1]);
}

// Tile row 3 spans 357..476, so rows 477..479 are never drawn. Every fourth pixel of row 476 is
// sampled, 160 in all.
TEST_F(PsychoWhiteNoise, TopThreePixelRowsStayCleared) {
    fillWindow(0, 0, 1);
    CResourcePsychoWhiteNoise noise;
    load(noise, {{"num_x", "198"}, {"num_y", "198"}});
    noise.play(1);
    EXPECT_TRUE(regionNear(0, 477, 640, 3, black, 0)) << "rows 477..479 show the clear";
    int lit = 0;
    for (int x = 0; x < 640; x += 4) lit += readPixel(x, 476)[0] > 0;
    EXPECT_GT(lit, 10) << "row 476 is the top of the last tile row";
}

// The offsets 320 and 238 move each sample into tile column 2, tile row 2.
TEST_F(PsychoWhiteNoise, TintMultipliesTheTilesAndItsAlphaIsIgnored) {
    CResourcePsychoWhiteNoise noise;
    load(noise, {{"num_x", "20"}, {"num_y", "20"}, {"r", "0"}, {"b", "0"}, {"a", "0"}});
    noise.play(1);
    int green = 0;
    for (int px : sampleXs) {
        for (int py : sampleYs) {
            const Rgba pixel = readPixel(px + 320, py + 238);
            EXPECT_EQ(pixel[0], 0) << describe(pixel);
            EXPECT_EQ(pixel[2], 0) << describe(pixel);
            green += pixel[1];
        }
    }
    EXPECT_GT(green, 0) << "the green noise shows although the tint's alpha is 0";
}

// The blend function set up for "add" remains after play, while GL_BLEND and GL_TEXTURE_2D are
// both off.
TEST_F(PsychoWhiteNoise, ChosenBlendingStaysInForce) {
    render.addBlending("add", "ONE", "ONE");
    CResourcePsychoWhiteNoise noise;
    load(noise, {{"blending", "add"}});
    EXPECT_TRUE(noise.blendEnabled);
    noise.play(1);
    EXPECT_EQ(integerState(GL_BLEND_SRC), GL_ONE);
    EXPECT_EQ(integerState(GL_BLEND_DST), GL_ONE);
    EXPECT_FALSE(enabled(GL_BLEND));
    EXPECT_FALSE(enabled(GL_TEXTURE_2D));
}
