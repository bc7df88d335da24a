/*
 * Tests CResourcePsychoPlasma: clamping of its counts, the cosine table that init fills, and what
 * play draws. A frame at noTickTime shows one flat colour. A frame at tickTime draws the pattern,
 * tinted by r and b, with green always 0. plasmaCellPixel samples cell centres of a 10 x 10 grid.
 */
#include "CResourcePsychoPlasma.h"
#include "RenderTest.h"
#include "ScriptedResource.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A demo's plasmas tick from song time 0 on: a frame at 0 does not tick, a frame at 1 does.
const float noTickTime = 0;
const float tickTime = 1;

// Pixel at the centre of cell (i, j) of a 10 x 10 plasma over the 640 x 480 window.
Rgba plasmaCellPixel(int i, int j) {
    // Cells are 640 / 10 = 64 pixels wide and 480 / 10 = 48 high.
    return readPixel(32 + 64 * i, 24 + 48 * j);
}

}  // namespace

using PsychoPlasma = LoadedResourceTest;

TEST_F(PsychoPlasma, CountsAreClampedAsTheScriptGivesThem) {
    const struct {
        const char* value;
        unsigned expected;
    } cases[] = {{"98", 98}, {"99", 100}, {"-1", 100}, {"1000", 100}, {"0", 0}};
    for (const auto& c : cases) {
        CResourcePsychoPlasma plasma;
        plasma.setParam("num_x", c.value);
        plasma.setParam("num_y", c.value);
        EXPECT_EQ(plasma.numX, c.expected) << c.value;
        EXPECT_EQ(plasma.numY, c.expected) << c.value;
    }
}

// Three entries pin the table that init builds. Entries 0 and 128 hold the same value.
TEST_F(PsychoPlasma, InitFillsTheCosineTable) {
    CResourcePsychoPlasma plasma;
    load(plasma, {});
    EXPECT_EQ(plasma.cosTable[0], 30);
    EXPECT_EQ(plasma.cosTable[48], -21);
    EXPECT_EQ(plasma.cosTable[128], 30);
}

// Every cell must match cell (0, 0) exactly, with green 0.
TEST_F(PsychoPlasma, BetweenTicksTheWholeWindowIsOneColourWithoutGreen) {
    CResourcePsychoPlasma plasma;
    load(plasma, {{"num_x", "10"}, {"num_y", "10"}});
    plasma.play(noTickTime);
    const Rgba first = plasmaCellPixel(0, 0);
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            const Rgba pixel = plasmaCellPixel(i, j);
            EXPECT_TRUE(pixelNear(pixel, first, 0)) << "cell " << i << "," << j << ": " << describe(pixel);
            EXPECT_EQ(pixel[1], 0);
        }
    }
}

// More than ten distinct colours among the 100 cells shows a pattern, not a flat fill.
TEST_F(PsychoPlasma, ATickFrameDrawsThePattern) {
    CResourcePsychoPlasma plasma;
    load(plasma, {{"num_x", "10"}, {"num_y", "10"}});
    plasma.play(tickTime);
    std::set<Rgba> colours;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) colours.insert(plasmaCellPixel(i, j));
    EXPECT_GT(colours.size(), 10u);
}

// The window starts white, so an undrawn cell would fail. r 0 leaves no red, b 0 leaves no blue,
// and green is 0 in every case.
TEST_F(PsychoPlasma, RedAndBlueFollowTheTint) {
    const struct {
        const char* r;
        const char* b;
        bool redLeft;
        bool blueLeft;
    } cases[] = {{"0", "1", false, true}, {"1", "0", true, false}, {"0", "0", false, false}};
    for (const auto& c : cases) {
        fillWindow(1, 1, 1);
        CResourcePsychoPlasma plasma;
        load(plasma, {{"num_x", "10"}, {"num_y", "10"}, {"r", c.r}, {"b", c.b}});
        plasma.play(tickTime);
        for (int i = 0; i < 10; ++i) {
            for (int j = 0; j < 10; ++j) {
                const Rgba pixel = plasmaCellPixel(i, j);
                if (!c.redLeft) {
                    EXPECT_EQ(pixel[0], 0) << "r " << c.r << ": " << describe(pixel);
                }
                if (!c.blueLeft) {
                    EXPECT_EQ(pixel[2], 0) << "b " << c.b << ": " << describe(pixel);
                }
                EXPECT_EQ(pixel[1], 0);
            }
        }
    }
}

// 0.5 x 0.8 = 0.4 coverage of black, and 0.6 x 255 = 153.
TEST_F(PsychoPlasma, HalfAlphaAtEffectAlphaPoint8DrawsCellsAtPoint4) {
    fillWindow(1, 1, 1);
    CResourcePsychoPlasma plasma;
    // Black cells, so that only the alpha shows: 60 % of the white behind stays.
    load(plasma, {{"num_x", "4"}, {"num_y", "4"}, {"r", "0"}, {"b", "0"}, {"a", "0.5"}});
    plasma.setAlpha(0.8f);
    plasma.play(noTickTime);
    EXPECT_TRUE(regionNear(0, 0, 640, 480, {153, 153, 153, 255}, 1)) << describe(readPixel(320, 240));
}
