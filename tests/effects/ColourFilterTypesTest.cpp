/*
 * Tests the six pixel-filter resource types, which share a PixelFilterPass: their factory
 * keywords, how their parameters are parsed, and what one play does to a window painted as a left
 * and a right half. A filter reads the window back into its own buffer, rewrites it with its
 * colour rule and draws it back. Whether a play reads back depends on refresh and on being the
 * first filter of its type to play on a frame in its DemoContext. Each test builds filters with
 * loaded, paints with paintHalves, plays, checks pixels and calls deInit.
 */
#include "CResourceFactory.h"
#include "CResourceFilterDithering.h"
#include "CResourceFilterFlipColors.h"
#include "CResourceFilterHighPass.h"
#include "CResourceFilterLowPass.h"
#include "CResourceFilterMidTone.h"
#include "CResourceFilterMonoTone.h"
#include "KnownPicture.h"
#include "RenderTest.h"

#include <GL/gl.h>
#include <functional>

namespace {

// A song time past the default refresh: the first play of a filter type in a demo reads the
// window back.
const float songTime = 1;

// demo is the context shared by the filters of one test, and at reads a window pixel.
class ColourFilterTypes : public RenderTest {
protected:
    DemoContext demo;
    Rgba at(int x, int y) { return readPixel(x, y); }
};

// Each keyword must make the type that getType names. A default PixelFilterPass then shows the
// shared defaults.
TEST_F(ColourFilterTypes, EachKeywordMakesItsTypeWithItsDefaults) {
    const struct {
        const char* keyword;
        const char* type;
    } cases[] = {
        {"filterhighpass", "CResourceFilterHighPass"},     {"filterlowpass", "CResourceFilterLowPass"},
        {"filterflipcolors", "CResourceFilterFlipColors"}, {"filtermidtone", "CResourceFilterMidTone"},
        {"filtermonotone", "CResourceFilterMonoTone"},     {"filterdithering", "CResourceFilterDithering"},
    };
    CResourceFactory factory;
    for (const auto& c : cases) {
        std::unique_ptr<CResource> resource(factory.createInstance(c.keyword));
        EXPECT_EQ(resource->getType(), c.type);
    }
    const PixelFilterPass filter;
    EXPECT_FALSE(filter.clear);
    EXPECT_FLOAT_EQ(filter.refresh, 0.2f);
    EXPECT_FLOAT_EQ(filter.threshold.x, 0.5f);
    EXPECT_FLOAT_EQ(filter.threshold.w, 0.5f);
    EXPECT_FLOAT_EQ(filter.thresholdChange.x, 0);
    EXPECT_FLOAT_EQ(filter.thresholdChange.w, 1);
    EXPECT_FLOAT_EQ(filter.color.x, 0);
    EXPECT_FLOAT_EQ(filter.color.w, 1);
}

// All values are parsed as numbers. "Clear" with a capital C changes nothing, so clear stays true.
// The odd counts 1023 and 767 come out as 1024 and 768, while the even 1022 and 766 stay as given.
// Blending "second" is the second blending added, index 1. clear "Yes" reads as false.
TEST_F(ColourFilterTypes, ParametersAreKeptAsNumbers) {
    render.addBlending("first", "ONE", "ONE");
    render.addBlending("second", "ONE", "ZERO");
    CResourceFilterMonoTone mono;
    attachAsLoaded(mono, render, demo);
    const Params params = {
        {"clear", "yes"},        {"refresh", "0.5"},      {"thres_r", "12"},       {"thres_g", "13"},
        {"thres_b", "14"},       {"thres_a", "15"},       {"thres_modif_r", "-1"}, {"thres_modif_g", "-2"},
        {"thres_modif_b", "-3"}, {"thres_modif_a", "-4"}, {"r", "0.25"},           {"radio", "7.5"},
        {"num_vertex", "6"},     {"num_x", "1023"},       {"num_y", "767"},        {"blending", "second"},
        {"Clear", "no"},
    };
    for (const auto& [name, value] : params) mono.setParam(name, value);
    const PixelFilterPass& f = mono.filter;
    EXPECT_TRUE(f.clear);
    EXPECT_FLOAT_EQ(f.refresh, 0.5f);
    EXPECT_FLOAT_EQ(f.threshold.x, 12);
    EXPECT_FLOAT_EQ(f.threshold.z, 14);
    EXPECT_FLOAT_EQ(f.threshold.w, 15);
    EXPECT_FLOAT_EQ(f.thresholdChange.y, -2);
    EXPECT_FLOAT_EQ(f.thresholdChange.w, -4);
    EXPECT_FLOAT_EQ(f.color.x, 0.25f);
    EXPECT_FLOAT_EQ(f.radio, 7.5f);
    EXPECT_EQ(f.numVertex, 6);
    EXPECT_EQ(f.numX, 1024u);
    EXPECT_EQ(f.numY, 768u);
    EXPECT_TRUE(f.blendEnabled);
    EXPECT_EQ(f.blendIndex, 1u);
    mono.setParam("num_x", "1022");
    mono.setParam("num_y", "766");
    mono.setParam("clear", "Yes");
    EXPECT_EQ(f.numX, 1022u);
    EXPECT_EQ(f.numY, 766u);
    EXPECT_FALSE(f.clear);
}

// One picture, one play: what each filter makes of a known left and right half.
TEST_F(ColourFilterTypes, EachFilterRewritesThePictureDrawnSoFar) {
    // In these cases high-pass keeps a channel only above its threshold (100 becomes 0, 101
    // stays), and low-pass keeps one only below it. Default thresholds of 0.5 let high-pass pass 1
    // and 9. Flip rotates the channels, so new red is old green, new green is old blue and new
    // blue is old red. Mid-tone triples each channel modulo 256: 300 - 256 = 44 and 765 - 512 =
    // 253.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CResource>(CRender&, DemoContext&)> make;
        Rgba left, right, leftAfter, rightAfter;
    } cases[] = {
        {"high-pass at 100",
         [](CRender& r, DemoContext& d) {
             // Thresholds are compared on the 0..255 scale of the pixels.
             return loaded<CResourceFilterHighPass>(r, d, {{"thres_r", "100"}, {"thres_g", "100"}, {"thres_b", "100"}});
         },
         {150, 50, 200, 255},
         {100, 101, 99, 255},
         {150, 0, 200, 255},
         {0, 101, 0, 255}},
        {"high-pass by default",
         [](CRender& r, DemoContext& d) { return loaded<CResourceFilterHighPass>(r, d); },
         {150, 50, 200, 255},
         {1, 0, 9, 255},
         {150, 50, 200, 255},
         {1, 0, 9, 255}},
        {"low-pass by default",
         [](CRender& r, DemoContext& d) { return loaded<CResourceFilterLowPass>(r, d); },
         {150, 50, 200, 255},
         {1, 0, 9, 255},
         {0, 0, 0, 255},
         {0, 0, 0, 255}},
        {"low-pass at 100",
         [](CRender& r, DemoContext& d) {
             return loaded<CResourceFilterLowPass>(r, d, {{"thres_r", "100"}, {"thres_g", "100"}, {"thres_b", "100"}});
         },
         {150, 50, 200, 255},
         {100, 99, 0, 255},
         {0, 50, 0, 255},
         {0, 99, 0, 255}},
        {"flip colours",
         [](CRender& r, DemoContext& d) { return loaded<CResourceFilterFlipColors>(r, d); },
         {200, 100, 50, 255},
         {0, 0, 255, 255},
         {100, 50, 200, 255},
         {0, 255, 0, 255}},
        {"mid-tone",
         [](CRender& r, DemoContext& d) { return loaded<CResourceFilterMidTone>(r, d); },
         {100, 100, 100, 255},
         {255, 255, 255, 255},
         {44, 44, 44, 255},
         {253, 253, 253, 255}},
        {"mono-tone",
         [](CRender& r, DemoContext& d) { return loaded<CResourceFilterMonoTone>(r, d); },
         {128, 128, 0, 255},
         {10, 20, 30, 255},
         {0, 0, 0, 255},
         {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DemoContext caseDemo;  // each case reads back as the first filter of its type
        auto filter = c.make(render, caseDemo);
        paintHalves(windowWidth, windowHeight, c.left, c.right);
        filter->play(songTime);
        // x 319 and 320 lie on either side of the border between the halves, checked at the
        // bottom, middle and top rows.
        for (int y : {0, 240, 479}) {
            for (int x : {0, 200, 319})
                EXPECT_TRUE(pixelNear(at(x, y), c.leftAfter, 0)) << x << "," << y << " " << describe(at(x, y));
            for (int x : {320, 500, 639})
                EXPECT_TRUE(pixelNear(at(x, y), c.rightAfter, 0)) << x << "," << y << " " << describe(at(x, y));
        }
        filter->deInit();
    }
}

// Sample x and y are even, so x + 1 and y + 1 fall in the same 2 x 2 block. 318 and 478 are the
// last full blocks of the left half and of the window.
TEST_F(ColourFilterTypes, DitheringLightsTheLowerLeftPixelOfEveryDimBlock) {
    auto dithering = loaded<CResourceFilterDithering>(render, demo);
    paintHalves(windowWidth, windowHeight, {25, 25, 25, 255}, {40, 60, 0, 255});
    dithering->play(songTime);
    const Rgba lit = {255, 255, 255, 255}, dark = {0, 0, 0, 255};
    for (int y : {0, 100, 478}) {
        for (int x : {0, 100, 318}) {
            EXPECT_TRUE(pixelNear(at(x, y), lit, 0)) << x << "," << y << " " << describe(at(x, y));
            EXPECT_TRUE(pixelNear(at(x + 1, y), dark, 0)) << describe(at(x + 1, y));
            EXPECT_TRUE(pixelNear(at(x, y + 1), dark, 0)) << describe(at(x, y + 1));
            EXPECT_TRUE(pixelNear(at(x + 1, y + 1), dark, 0)) << describe(at(x + 1, y + 1));
        }
        // Red sums to 160 (three lit), green to 240 (all four), blue to 0 (lower left cleared).
        EXPECT_TRUE(pixelNear(at(400, y), {255, 255, 0, 255}, 0)) << describe(at(400, y));
        EXPECT_TRUE(pixelNear(at(401, y), {255, 255, 0, 255}, 0)) << describe(at(401, y));
        EXPECT_TRUE(pixelNear(at(400, y + 1), {0, 255, 0, 255}, 0)) << describe(at(400, y + 1));
        EXPECT_TRUE(pixelNear(at(401, y + 1), {255, 255, 0, 255}, 0)) << describe(at(401, y + 1));
    }
    dithering->deInit();
}

TEST_F(ColourFilterTypes, BetweenReadBacksTheRuleBuildsUpOnItsOwnBuffer) {
    auto midTone = loaded<CResourceFilterMidTone>(render, demo);
    paintHalves(windowWidth, windowHeight, {100, 100, 100, 255}, {100, 100, 100, 255});
    const float start = songTime;
    const struct {
        float after;
        int grey;
    } frames[] = {{0.0f, 44}, {0.05f, 132}, {0.1f, 140}, {0.15f, 164}, {0.5f, 236}};
    // At 0.15 s the window is not read again either: 140 × 3 is 164 modulo 256. At 0.5 s it
    // is: the window then shows 164, and 164 × 3 is 236 modulo 256.
    for (const auto& frame : frames) {
        midTone->play(start + frame.after);
        EXPECT_TRUE(pixelNear(at(320, 240), {frame.grey, frame.grey, frame.grey, 255}, 0))
            << frame.after << " s " << describe(at(320, 240));
    }
    midTone->deInit();
}

// With refresh 0, start + 0.01 is later than the last read, so the window's 1, 2, 3 is read and
// rotated to 2, 3, 1.
TEST_F(ColourFilterTypes, RefreshZeroReadsBackWheneverTimeMovesOn) {
    auto flip = loaded<CResourceFilterFlipColors>(render, demo, {{"refresh", "0"}});
    const float start = songTime;
    paintHalves(windowWidth, windowHeight, {200, 100, 50, 255}, {200, 100, 50, 255});
    flip->play(start);
    paintHalves(windowWidth, windowHeight, {1, 2, 3, 255}, {1, 2, 3, 255});
    flip->play(start + 0.01f);
    EXPECT_TRUE(pixelNear(at(10, 10), {2, 3, 1, 255}, 0)) << describe(at(10, 10));
    // The same time again is not later: the buffer is flipped once more instead.
    flip->play(start + 0.01f);
    EXPECT_TRUE(pixelNear(at(10, 10), {3, 1, 2, 255}, 0)) << describe(at(10, 10));
    flip->deInit();
}

// Both filters share demo. At the later time the first filter reads the blue window. The second,
// not the first of its type on that frame, redraws its red buffer. Default high-pass keeps
// channels of 255 and 0 as they are.
TEST_F(ColourFilterTypes, OnlyTheFirstFilterOfATypeReadsBackOnAFrame) {
    auto first = loaded<CResourceFilterHighPass>(render, demo);
    auto second = loaded<CResourceFilterHighPass>(render, demo);
    const Rgba red = {255, 0, 0, 255}, blue = {0, 0, 255, 255};
    const float earlier = songTime;
    paintHalves(windowWidth, windowHeight, red, red);
    second->play(earlier);  // the second keeps the red picture
    paintHalves(windowWidth, windowHeight, blue, blue);
    const float later = earlier + 1;
    first->play(later);
    EXPECT_TRUE(pixelNear(at(100, 100), blue, 0)) << describe(at(100, 100));
    second->play(later);  // no read-back: draws its own, older buffer
    EXPECT_TRUE(pixelNear(at(100, 100), red, 0)) << describe(at(100, 100));
    first->deInit();
    second->deInit();
}

// setStartTime makes the effect's own time 3 s at start + 3, so each threshold is 128 - 3 x 10 =
// 98. Red 100 is above it, while green 97 and blue 98 are not, so both become 0.
TEST_F(ColourFilterTypes, ThresholdsMoveByTheirChangePerSecondOfTheEffect) {
    auto highPass = loaded<CResourceFilterHighPass>(render, demo,
                                                    {{"thres_r", "128"},
                                                     {"thres_g", "128"},
                                                     {"thres_b", "128"},
                                                     {"thres_modif_r", "-10"},
                                                     {"thres_modif_g", "-10"},
                                                     {"thres_modif_b", "-10"}});
    const float start = songTime;
    highPass->setStartTime(start);
    paintHalves(windowWidth, windowHeight, {100, 97, 98, 255}, {100, 97, 98, 255});
    highPass->play(start + 3);  // thresholds at 98
    EXPECT_TRUE(pixelNear(at(320, 240), {100, 0, 0, 255}, 0)) << describe(at(320, 240));
    highPass->deInit();
}

// With clear on, low-pass with thresholds of 300 keeps every channel and writes the picture back
// whole. High-pass with clear comes back halved to 100, 50, 25. GL_BLEND must be off after each
// case.
TEST_F(ColourFilterTypes, ClearingWritesPixelsBackUnblendedExceptForHighPass) {
    // A half-transparent picture: drawn back with blending it is halved over the cleared
    // black, without blending it comes back whole (colours compared, not alpha).
    const Rgba picture = {200, 100, 50, 128};
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CResource>(CRender&, DemoContext&)> make;
        Rgba expected;
    } cases[] = {
        {"low-pass",
         [](CRender& r, DemoContext& d) {
             return loaded<CResourceFilterLowPass>(
                 r, d, {{"clear", "yes"}, {"thres_r", "300"}, {"thres_g", "300"}, {"thres_b", "300"}});
         },
         {200, 100, 50, 128}},
        {"high-pass",
         [](CRender& r, DemoContext& d) {
             return loaded<CResourceFilterHighPass>(r, d, {{"clear", "yes"}});
         },
         {100, 50, 25, 255}},
        {"low-pass without clear",
         [](CRender& r, DemoContext& d) {
             return loaded<CResourceFilterLowPass>(r, d, {{"thres_r", "300"}, {"thres_g", "300"}, {"thres_b", "300"}});
         },
         {200, 100, 50, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DemoContext caseDemo;  // each case reads back as the first filter of its type
        auto filter = c.make(render, caseDemo);
        paintHalves(windowWidth, windowHeight, picture, picture);
        filter->play(songTime);
        EXPECT_TRUE(pixelNear(at(320, 240), c.expected, 2)) << describe(at(320, 240));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        filter->deInit();
    }
}

// With refresh 1000000 even the first play does not read back, so the painted colour must remain
// exactly.
TEST_F(ColourFilterTypes, BeforeTheFirstReadBackAFilterDrawsNothingVisible) {
    auto flip = loaded<CResourceFilterFlipColors>(render, demo, {{"refresh", "1000000"}});
    paintHalves(windowWidth, windowHeight, {10, 20, 30, 255}, {10, 20, 30, 255});
    flip->play(songTime);  // no read-back: the zeroed buffer is transparent black
    EXPECT_TRUE(pixelNear(at(320, 240), {10, 20, 30, 255}, 0)) << describe(at(320, 240));
    flip->deInit();
}

// The buffer is 321 x 241, so its full 2 x 2 blocks end at column 319 and row 239. (318, 238) is
// the lower-left pixel of the last block and is lit, while (319, 239) is dark.
TEST_F(ColourFilterTypes, ABufferSmallerThanTheWindowIsFilteredAsFarAsItReaches) {
    // The buffer takes the size the renderer reports at init, odd here; the type's size is
    // the window's. Only the buffer's own block is read, dithered and drawn.
    render.setSize(321, 241);
    auto dithering = loaded<CResourceFilterDithering>(render, demo);
    render.setSize(windowWidth, windowHeight);
    const Rgba grey = {25, 25, 25, 255}, lit = {255, 255, 255, 255}, dark = {0, 0, 0, 255};
    paintHalves(windowWidth, windowHeight, grey, grey);
    dithering->play(songTime);
    EXPECT_TRUE(pixelNear(at(318, 238), lit, 0)) << describe(at(318, 238));
    EXPECT_TRUE(pixelNear(at(319, 239), dark, 0)) << describe(at(319, 239));
    // The buffer's odd last column and row stay as read; beyond them the window is untouched.
    for (const auto& [x, y] :
         {std::pair{320, 0}, {320, 100}, {0, 240}, {100, 240}, {320, 240}, {400, 100}, {100, 300}}) {
        EXPECT_TRUE(pixelNear(at(x, y), grey, 0)) << x << "," << y << " " << describe(at(x, y));
    }
    dithering->deInit();
}

// Each of the six types runs with clear off and on, playing twice 0.01 s apart. Both matrix stack
// depths must match their values from before play, GL_BLEND must be off, and calling deInit twice
// must be accepted.
TEST_F(ColourFilterTypes, PlayLeavesNoGLErrorStateOrStackBehind) {
    CResourceFactory factory;
    for (const char* keyword : {"filterhighpass", "filterlowpass", "filterflipcolors", "filtermidtone",
                                "filtermonotone", "filterdithering"}) {
        for (const char* clear : {"no", "yes"}) {
            DemoContext caseDemo;
            std::unique_ptr<CResource> resource(factory.createInstance(keyword));
            attachAsLoaded(*resource, render, caseDemo);
            resource->setParam("clear", clear);
            resource->init();
            const int projection = projectionDepth(), modelView = modelViewDepth();
            resource->play(songTime);
            resource->play(songTime + 0.01f);
            EXPECT_EQ(drainGLErrors(), "") << keyword;
            EXPECT_EQ(projectionDepth(), projection) << keyword;
            EXPECT_EQ(modelViewDepth(), modelView) << keyword;
            EXPECT_FALSE(glIsEnabled(GL_BLEND)) << keyword;
            resource->deInit();
            resource->deInit();  // twice is harmless
        }
    }
}

}  // namespace
