/*
 * Tests the two circle-pattern effects, CResourcePsychoCircles and CResourceSotgPoints, which both
 * keep a CirclePattern that setParam fills. Plain tests check how counts, colour and radius are
 * parsed, and how frameWork cuts a pattern down to a per-frame budget. Render tests fill the
 * window, load a resource with script parameters, play one frame at time 0 and sample pixels.
 * viewPixel turns a point of the view into the window pixel that these tests read.
 */
#include "CResourcePsychoCircles.h"
#include "CResourceSotgPoints.h"
#include "RenderTest.h"
#include "ScriptedResource.h"

#include <gtest/gtest.h>

namespace {

// Window pixel of a point of the flat -1 .. 1 view over the 640 x 480 window.
Rgba viewPixel(float x, float y) {
    // The cast truncates. x = -1 gives column 0, x = 0 gives 320 and x = 0.99 gives 636, while x =
    // 1 would give 640, one past the last column.
    return readPixel(static_cast<int>((x + 1) * 320), static_cast<int>((y + 1) * 240));
}

}  // namespace

// Each case sets one parameter and leaves the others at 1 column, 1 row and 32 vertices. Counts
// above a cap are cut, so num_x 5000 becomes 1000 and num_vertex 99999 becomes 1024. Negative
// counts become 0, and the upper-case NUM_X changes nothing.
TEST(CirclePattern, CountsAreCappedAndNegativeCountsMeanNone) {
    const struct {
        const char* name;
        const char* value;
        unsigned numX, numY, numVertex;
    } cases[] = {
        {"num_x", "12", 12, 1, 32},          {"num_x", "5000", 1000, 1, 32}, {"num_x", "-1", 0, 1, 32},
        {"num_y", "1000", 1, 1000, 32},      {"num_y", "-40", 1, 0, 32},     {"num_vertex", "6", 1, 1, 6},
        {"num_vertex", "99999", 1, 1, 1024}, {"num_vertex", "-2", 1, 1, 0},  {"NUM_X", "5", 1, 1, 32},
    };
    for (const auto& c : cases) {
        for (bool points : {false, true}) {
            CResourcePsychoCircles circles;
            CResourceSotgPoints plane;
            // setParam is called through the CResource base, so both types are checked as a caller
            // holding a plain resource reaches them.
            CResource& resource = points ? static_cast<CResource&>(plane) : circles;
            resource.setParam(c.name, c.value);
            const CirclePattern& pattern = points ? plane.pattern : circles.pattern;
            EXPECT_EQ(pattern.numX, c.numX) << c.name << " " << c.value;
            EXPECT_EQ(pattern.numY, c.numY) << c.name << " " << c.value;
            EXPECT_EQ(pattern.numVertex, c.numVertex) << c.name << " " << c.value;
        }
    }
}

// Each frame is limited to 4096 circles and to 65536 vertices, counted as numVertex + 1 per
// circle. For 64 x 64 x 16 that is 4096 x 17 = 69632, so vertices drop to 15, giving exactly
// 65536. 16 x 16 x 1024 gives 256 circles of 256 vertices, so 255. 1000 x 10 keeps its ratio as
// 640 x 6 = 3840 circles; 3840 x 17 = 65280 fits, where 3840 x 33 does not.
TEST(CirclePattern, AFrameDrawsAtMost4096CirclesAnd65536Vertices) {
    const struct {
        unsigned numX, numY, numVertex;
        CircleWork drawn;
    } cases[] = {
        {40, 40, 16, {40, 40, 16}},  // the sample demo's points, whole
        {64, 64, 15, {64, 64, 15}},  // 4096 circles of 16 vertices: both bounds met
        {64, 64, 16, {64, 64, 15}},           {1, 1, 1024, {1, 1, 1024}},
        {16, 16, 1024, {16, 16, 255}},     // 256 circles share the vertices
        {1000, 1000, 1024, {64, 64, 15}},  // cut in proportion
        {1000, 10, 32, {640, 6, 16}},         {1000, 1, 8, {1000, 1, 8}},
        {4000000000u, 0, 1024, {0, 0, 1024}},  // no circles at all: no column is walked either
    };
    for (const auto& c : cases) {
        CirclePattern pattern;
        pattern.numX = c.numX;
        pattern.numY = c.numY;
        pattern.numVertex = c.numVertex;
        const CircleWork work = pattern.frameWork();
        EXPECT_EQ(work.numX, c.drawn.numX) << c.numX << " x " << c.numY << " x " << c.numVertex;
        EXPECT_EQ(work.numY, c.drawn.numY) << c.numX << " x " << c.numY << " x " << c.numVertex;
        EXPECT_EQ(work.numVertex, c.drawn.numVertex) << c.numX << " x " << c.numY << " x " << c.numVertex;
        EXPECT_LE(work.numX * work.numY, CirclePattern::maxDrawnCircles);
        EXPECT_LE(work.numX * work.numY * (work.numVertex + 1), CirclePattern::maxDrawnVertices);
    }
}

// Upper-case R sets nothing because names are case sensitive, and alpha keeps its default of 1.
TEST(CirclePattern, ColourAndRadiusComeFromTheirKeywords) {
    CResourcePsychoCircles circles;
    circles.setParam("radio", "0.25");
    circles.setParam("g", "0.5");
    circles.setParam("R", "0.7");
    EXPECT_FLOAT_EQ(circles.pattern.radius, 0.25f);
    EXPECT_FLOAT_EQ(circles.pattern.color.y, 0.5f);
    EXPECT_FLOAT_EQ(circles.pattern.color.x, 0) << "names match exactly";
    EXPECT_FLOAT_EQ(circles.pattern.color.w, 1);
}

using PsychoCircles = LoadedResourceTest;

// With radius 0.1 the centres are 0.22 apart. Rows start at x = -0.7 when even and -0.9 when odd.
// Row 9 lies at y = 1.08, above the view. x + 0.11 is halfway to the next centre, 0.01 outside the
// circle.
TEST_F(PsychoCircles, CirclesSitOnAStaggeredGridWithGapsBetween) {
    fillWindow(0, 0, 0);
    CResourcePsychoCircles circles;
    load(circles, {{"radio", "0.1"}, {"num_x", "10"}, {"num_y", "10"}});
    circles.play(0);
    // Columns 8 and 9 of the even rows are off the right edge.
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 9; ++j) {
            const float x = (j % 2 == 0 ? -0.7f : -0.9f) + 0.22f * i;
            const float y = -0.9f + 0.22f * j;
            EXPECT_TRUE(pixelNear(viewPixel(x, y), white)) << "centre of " << i << "," << j;
            EXPECT_TRUE(pixelNear(viewPixel(x + 0.11f, y), black)) << "gap right of " << i << "," << j;
        }
    }
}

// Four vertices put the corners 0.5 along each axis, so a point is inside when |dx| + |dy| < 0.5.
// (0.7, -0.3) gives 0.4 and is inside. (0.8, -0.2) gives 0.6 and is outside, though its distance
// of 0.42 is within the round circle.
TEST_F(PsychoCircles, FourSegmentsMakeADiamondStandingOnItsTip) {
    fillWindow(0, 0, 0);
    CResourcePsychoCircles circles;
    // One circle, centred at (0.5, -0.5) with radius 0.5.
    load(circles, {{"radio", "0.5"}, {"num_vertex", "4"}});
    circles.play(0);
    EXPECT_TRUE(pixelNear(viewPixel(0.8f, -0.5f), white)) << "towards the right corner";
    EXPECT_TRUE(pixelNear(viewPixel(0.7f, -0.3f), white)) << "inside the diamond";
    EXPECT_TRUE(pixelNear(viewPixel(0.8f, -0.2f), black)) << "inside a round circle, outside the diamond";
}

// Colour alpha 0.5 times effect alpha 0.5 gives 0.25, so white over black reads about 0.25 x 255 =
// 64.
TEST_F(PsychoCircles, ColourAlphaTimesEffectAlpha) {
    fillWindow(0, 0, 0);
    CResourcePsychoCircles circles;
    load(circles, {{"radio", "0.5"}, {"num_vertex", "64"}, {"a", "0.5"}});
    circles.setAlpha(0.5f);
    circles.play(0);
    EXPECT_TRUE(pixelNear(viewPixel(0.5f, -0.5f), {64, 64, 64, 255}, 1)) << describe(viewPixel(0.5f, -0.5f));
}

TEST_F(PsychoCircles, NegativeCountsDrawNothing) {
    fillWindow(0, 0, 0);
    CResourcePsychoCircles circles;
    load(circles, {{"radio", "0.5"}, {"num_x", "-1"}, {"num_vertex", "-1"}});
    circles.play(0);
    EXPECT_TRUE(regionNear(0, 0, 640, 480, black, 0));
}

// frameWork cuts the request to 64 x 64 circles. With radius 0.005, half a spacing (about 0.016)
// right of a centre falls outside the circle.
TEST_F(PsychoCircles, AMillionCirclesAreDrawnAsTheCutGridOverTheSameSpan) {
    fillWindow(0, 0, 0);
    CResourcePsychoCircles circles;
    load(circles, {{"radio", "0.005"}, {"num_x", "1000"}, {"num_y", "1000"}, {"num_vertex", "1024"}});
    circles.play(0);
    // 64 x 64 circles from -0.995, 2.01 / 64 apart; odd rows are not staggered.
    const float spacing = 2.01f / 64;
    for (int i : {0, 10, 63}) {
        for (int j : {1, 11}) {
            const float x = -0.995f + spacing * i, y = -0.995f + spacing * j;
            if (x > 0.99f) continue;
            EXPECT_TRUE(pixelNear(viewPixel(x, y), white)) << "centre of " << i << "," << j;
            EXPECT_TRUE(pixelNear(viewPixel(x + spacing / 2, y), black)) << "gap right of " << i << "," << j;
        }
    }
}

using SotgPoints = LoadedResourceTest;

// Green and blue at 0 leave a red tint, and play must leave GL_FOG disabled.
TEST_F(SotgPoints, BigCirclesFillTheViewOfTheSwingingCamera) {
    fillWindow(0, 0, 0);
    CResourceSotgPoints points;
    // Circles of radius 2000 every 1400 units cover the plane where the camera looks.
    load(points, {{"radio", "2000"}, {"num_x", "10"}, {"num_y", "10"}, {"g", "0"}, {"b", "0"}});
    points.play(0);
    EXPECT_TRUE(pixelNear(readPixel(320, 240), red, 2)) << describe(readPixel(320, 240));
    EXPECT_FALSE(enabled(GL_FOG));
}
