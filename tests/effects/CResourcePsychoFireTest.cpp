/*
 * Tests CResourcePsychoFire: how num_x and num_y are parsed, the cell grid that init builds from
 * them, how play draws the cells in the lower half of the window, and how the fire rises.
 * setCellColour writes a cell by hand so that a test knows what play starts from. noRiseTime and
 * riseTime choose a frame without or with a rise step.
 */
#include "CResourcePsychoFire.h"
#include "RenderTest.h"
#include "ScriptedResource.h"

#include <gtest/gtest.h>

namespace {

void setCellColour(CPoint& cell, float r, float g, float b) {
    cell = CPoint(r, g, b, 1);
}

// A demo's fires rise from song time 0 on: a frame at 0 does not rise, a frame at 1 does.
const float noRiseTime = 0;
const float riseTime = 1;

}  // namespace

using PsychoFire = LoadedResourceTest;

TEST_F(PsychoFire, CountsAreClampedAsTheScriptGivesThem) {
    const struct {
        const char* value;
        unsigned expected;
    } cases[] = {{"98", 98}, {"99", 100}, {"-1", 100}, {"0", 0}, {"abc", 0}};
    for (const auto& c : cases) {
        CResourcePsychoFire fire;
        fire.setParam("num_x", c.value);
        fire.setParam("num_y", c.value);
        EXPECT_EQ(fire.numX, c.expected) << c.value;
        EXPECT_EQ(fire.numY, c.expected) << c.value;
    }
}

// num_base 2 lights rows 0 and 1 full red. Cells are addressed as at(column, row), so at(3, 1) is
// the last column of row 1.
TEST_F(PsychoFire, InitMakesTheGridAndLightsTheBaseRows) {
    CResourcePsychoFire fire;
    load(fire, {{"num_x", "4"}, {"num_y", "6"}, {"num_base", "2"}});
    ASSERT_EQ(fire.cells.columns(), 4u);
    ASSERT_EQ(fire.cells.rows(), 6u);
    EXPECT_FLOAT_EQ(fire.cells.at(3, 1).x, 1) << "base row 1 is lit";
    EXPECT_FLOAT_EQ(fire.cells.at(3, 2).x, 0) << "row 2 is above the base";
}

// A cell is drawn once any channel reaches 0.1: 0.1 x 255 rounds to 26 and 0.09 to 23. Two rows
// share the lower 240 pixels, 120 each.
TEST_F(PsychoFire, CellsDimmerThanATenthOnEveryChannelAreNotDrawn) {
    const struct {
        float r, g, b;
        Rgba expected;
    } cases[] = {
        {0.09f, 0.09f, 0.09f, blue},    // not drawn: the blue behind shows
        {0.1f, 0, 0, {26, 0, 0, 255}},  // drawn as it is
        {0, 0.09f, 0.1f, {0, 23, 26, 255}},
    };
    for (const auto& c : cases) {
        fillWindow(0, 0, 1);
        CResourcePsychoFire fire;
        load(fire, {{"num_x", "1"}, {"num_y", "2"}});
        setCellColour(fire.cells.at(0, 1), c.r, c.g, c.b);
        fire.play(noRiseTime);
        const Rgba pixel = readPixel(320, 180);  // row 1 covers window rows 120..239
        EXPECT_TRUE(pixelNear(pixel, c.expected, 1)) << c.r << "," << c.g << "," << c.b << " gave " << describe(pixel);
    }
}

// Each of the two columns is 320 pixels wide, so at x = 160, halfway across column 0, red and blue
// mix to 128, 0, 128.
TEST_F(PsychoFire, EachQuadShadesFromItsCellToItsRightNeighbour) {
    fillWindow(0, 0, 0);
    CResourcePsychoFire fire;
    load(fire, {{"num_x", "2"}, {"num_y", "2"}, {"r", "0"}, {"a", "0"}});
    setCellColour(fire.cells.at(0, 1), 1, 0, 0);
    setCellColour(fire.cells.at(1, 1), 0, 0, 1);
    fire.play(noRiseTime);
    EXPECT_TRUE(pixelNear(readPixel(1, 180), red, 3)) << describe(readPixel(1, 180));
    EXPECT_TRUE(pixelNear(readPixel(160, 180), {128, 0, 128, 255}, 3)) << describe(readPixel(160, 180));
    EXPECT_TRUE(pixelNear(readPixel(480, 180), blue, 1)) << "the last column is flat";
    EXPECT_TRUE(regionNear(0, 240, 640, 240, black, 0)) << "the fire keeps to the lower half";
}

// Counts set after load leave the 2 x 2 grid alone. The later frames must raise no GL error and
// must still draw column 1 across the right half.
TEST_F(PsychoFire, CountsChangedAfterInitKeepTheGridInitMade) {
    CResourcePsychoFire fire;
    load(fire, {{"num_x", "2"}, {"num_y", "2"}});
    fire.setParam("num_x", "50");
    fire.setParam("num_y", "90");
    fire.setParam("num_base", "70");
    setCellColour(fire.cells.at(1, 1), 1, 0, 0);
    fire.play(noRiseTime);
    fire.play(riseTime);
    EXPECT_EQ(fire.cells.columns(), 2u);
    EXPECT_EQ(fire.cells.rows(), 2u);
    EXPECT_GT(readPixel(600, 200)[0], 0) << "two columns still span the window";
    EXPECT_EQ(drainGLErrors(), "");
}

// Four rows of 60 pixels put row 1 at 60..119 and row 2 at 120..179. 255 / 3 is 85, 255 / 9 is 28,
// and 255 / 27 is about 9, which is below 26.
TEST_F(PsychoFire, OneColumnCoolsByAThirdPerRow) {
    fillWindow(0, 0, 0);
    CResourcePsychoFire fire;
    load(fire, {{"num_x", "1"}, {"num_y", "4"}});
    fire.play(riseTime);
    // Rows are 60 pixels high. Fuel is yellow or red, full red either way: a third of it
    // shows in row 1, a ninth in row 2, and a 27th is too dim to draw.
    const Rgba row1 = readPixel(320, 90);
    EXPECT_NEAR(row1[0], 85, 1) << describe(row1);
    EXPECT_NEAR(readPixel(320, 150)[0], 28, 1) << describe(readPixel(320, 150));
    EXPECT_TRUE(regionNear(0, 182, 640, 56, black, 0)) << "row 3 is below the drawing level";
}

// After the step at riseTime, a play 0.04 s later keeps the hand-set cell, and a play 0.06 s later
// changes it.
TEST_F(PsychoFire, RisesAtMostOnceEvery50Milliseconds) {
    CResourcePsychoFire fire;
    load(fire, {{"num_x", "3"}, {"num_y", "3"}});
    fire.play(riseTime);
    setCellColour(fire.cells.at(1, 2), 0.5f, 0.5f, 0.5f);
    fire.play(riseTime + 0.04f);
    EXPECT_FLOAT_EQ(fire.cells.at(1, 2).x, 0.5f) << "0.04 s later is not yet a step";
    fire.play(riseTime + 0.06f);
    EXPECT_NE(fire.cells.at(1, 2).x, 0.5f);
}
