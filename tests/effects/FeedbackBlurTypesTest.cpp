#include "CResourceBoxBlur.h"
#include "CResourceFactory.h"
#include "CResourceMotionBlur.h"
#include "CResourceRadialBlur.h"
#include "CResourceRadialBlurImproved.h"
#include "FrameReadback.h"
#include "KnownPicture.h"
#include "RenderTest.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

Rgba grey(int level) {
    return {level, level, level, 255};
}

class FeedbackBlurTypes : public RenderTest {
protected:
    DemoContext demo;

    void SetUp() override {
        RenderTest::SetUp();
        render.addBlending("over", "SRC_ALPHA", "ONE_MINUS_SRC_ALPHA");
        render.addBlending("add", "SRC_ALPHA", "ONE");
        // Colour as the capture delivers it, whatever the blending factors: each pass
        // replaces the window with the enlarged copy.
        render.addBlending("replace", "ONE", "ZERO");
    }

    // Red level of window column x on the middle row.
    int level(int x) { return readPixel(x, windowHeight / 2)[0]; }
};

TEST_F(FeedbackBlurTypes, KeywordsMakeTheBlurTypesSampling640By480OfTheirCapture) {
    CResourceFactory factory;
    for (auto [keyword, type] : {std::pair{"radialblur", "CResourceRadialBlur"},
                                 {"radialblurimproved", "CResourceRadialBlurImproved"},
                                 {"boxblur", "CResourceBoxBlur"},
                                 {"motionblur", "CResourceMotionBlur"}}) {
        std::unique_ptr<CResource> resource(factory.createInstance(keyword));
        EXPECT_EQ(resource->getType(), type);
    }
    auto radial = loaded<CResourceRadialBlur>(render, demo);
    auto improved = loaded<CResourceRadialBlurImproved>(render, demo);
    auto box = loaded<CResourceBoxBlur>(render, demo);
    auto motion = loaded<CResourceMotionBlur>(render, demo);
    for (const FrameCapture* capture :
         {&radial->blur.capture, &improved->blur.capture, &box->blur.capture, &motion->capture}) {
        EXPECT_FLOAT_EQ(capture->getTextureWidth(), 1024);
        EXPECT_FLOAT_EQ(capture->getTextureHeight(), 512);
        EXPECT_FLOAT_EQ(capture->getMaxU(), 0.625f);
        EXPECT_FLOAT_EQ(capture->getMaxV(), 0.9375f);
    }
    for (const BlurPasses* blur : {&radial->blur, &improved->blur, &box->blur}) {
        EXPECT_EQ(blur->times, 30u);
        EXPECT_FLOAT_EQ(blur->incX, 20);
        EXPECT_FLOAT_EQ(blur->incY, 20);
        EXPECT_FALSE(blur->clean);
        EXPECT_FALSE(blur->blendEnabled);
    }
    EXPECT_FLOAT_EQ(motion->incX, 0);
    EXPECT_FLOAT_EQ(motion->incY, 0);
}

TEST_F(FeedbackBlurTypes, TimesIsNeverZeroAndItsPassesAreBoundedPerType) {
    struct Case {
        const char* value;  // nullptr: the default
        unsigned times, radialPasses, boxPasses;
    } cases[] = {
        {nullptr, 30, 30, 16},
        {"4", 4, 4, 4},
        {"0", 1, 1, 1},
        {"none", 1, 1, 1},
        {"16", 16, 16, 16},
        {"17", 17, 17, 16},
        {"257", 257, 257, 16},
        {"1024", 1024, 1024, 16},
        {"1025", 1025, 1024, 16},
        {"-1", 4294967295u, 1024, 16},
        {"100000", 100000, 1024, 16},
    };
    for (const Case& c : cases) {
        CResourceRadialBlur radial;
        CResourceRadialBlurImproved improved;
        CResourceBoxBlur box;
        if (c.value) {
            radial.setParam("times", c.value);
            improved.setParam("times", c.value);
            box.setParam("times", c.value);
        }
        const char* shown = c.value ? c.value : "default";
        EXPECT_EQ(radial.blur.times, c.times) << shown;
        EXPECT_EQ(box.blur.times, c.times) << shown;
        EXPECT_EQ(radial.blur.passCount(), c.radialPasses) << shown;
        EXPECT_EQ(improved.blur.passCount(), c.radialPasses) << shown;
        EXPECT_EQ(box.blur.passCount(), c.boxPasses) << shown;
    }
}

TEST_F(FeedbackBlurTypes, NegativeTimesDrawsItsBoundedPassesOverAnEvenPicture) {
    CResourceFactory factory;
    for (const char* keyword : {"radialblur", "radialblurimproved", "boxblur"}) {
        SCOPED_TRACE(keyword);
        std::unique_ptr<CResource> blur(factory.createInstance(keyword));
        blur->setRenderer(&render);
        for (auto [name, value] : {std::pair{"times", "-1"}, {"inc_x", "0"}, {"inc_y", "0"}, {"blending", "over"}}) {
            blur->setParam(name, value);
        }
        blur->init();
        paintRect(0, 0, windowWidth, windowHeight, grey(128));
        blur->play(0);
        EXPECT_EQ(drainGLErrors(), "");
        EXPECT_NEAR(level(320), 128, 2);
    }
}

TEST_F(FeedbackBlurTypes, BlendingNameSwitchesOwnModeOrTheMotionBlursCustomOne) {
    auto radial = loaded<CResourceRadialBlur>(render, demo, {{"blending", "add"}});
    EXPECT_TRUE(radial->blur.blendEnabled);
    EXPECT_EQ(radial->blur.blendIndex, 1u);
    EXPECT_FALSE(radial->customBlending);
    auto motion = loaded<CResourceMotionBlur>(render, demo, {{"blending", "add"}});
    EXPECT_TRUE(motion->customBlending);
    EXPECT_EQ(motion->customBlendingIndex, 1u);
    // An unknown name still switches the mode on, with the first declared one.
    auto box = loaded<CResourceBoxBlur>(render, demo, {{"blending", "nothing"}});
    EXPECT_TRUE(box->blur.blendEnabled);
    EXPECT_EQ(box->blur.blendIndex, 0u);
}

// A grey band 8 columns wide, 160 pixels right of the centre, added back by a radial blur
// whose quads grow 40 pixels a side each: quad i shows the band 1 + i/8 times further out,
// so each band copy, read at its own place, shows that quad's opacity alone.
TEST_F(FeedbackBlurTypes, RadialBlurQuadsFadeByEqualStepsToNothing) {
    struct Case {
        const char* name;
        Params params;
        int band;
        std::vector<std::pair<int, int>> levels;  // column, red level
    } cases[] = {
        {"four quads at 0.75, 0.5, 0.25 and 0",
         {{"times", "4"}, {"inc_x", "40"}, {"inc_y", "0"}},
         128,
         {{480, 128 + 96}, {500, 64}, {520, 32}, {540, 0}, {460, 0}}},
        {"one quad at opacity 0", {{"times", "1"}, {"inc_x", "40"}, {"inc_y", "0"}}, 128, {{480, 128}, {500, 0}}},
        {"four quads in place add 1.5 times the band",
         {{"times", "4"}, {"inc_x", "0"}, {"inc_y", "0"}},
         64,
         {{480, 160}, {500, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Params params = c.params;
        params.push_back({"blending", "add"});
        auto radial = loaded<CResourceRadialBlur>(render, demo, params);
        render.clear(GL_COLOR_BUFFER_BIT);
        paintRect(476, 0, 484, windowHeight, grey(c.band));
        radial->play(0);
        for (auto [column, expected] : c.levels) {
            EXPECT_NEAR(level(column), expected, 3) << "column " << column;
        }
    }
}

// The window is white from 20 columns before its right edge. Each pass replaces the window
// with the copy enlarged by d pixels a side (2, then 3, then 4.5), pushing the edge of the
// white out by d × 300 / 320 and more: the white that is left measures the product.
TEST_F(FeedbackBlurTypes, ImprovedRadialBlurEnlargesBy2Then3Then4AndAHalfWhateverIncSays) {
    for (const char* inc : {"0", "100"}) {
        float scale = 1;
        float side = 2;
        for (int times = 1; times <= 3; ++times) {
            SCOPED_TRACE(std::string("inc_x ") + inc + ", times " + std::to_string(times));
            scale *= (320 + side) / 320;
            side *= 1.5f;
            auto improved = loaded<CResourceRadialBlurImproved>(
                render, demo,
                {{"times", std::to_string(times)}, {"inc_x", inc}, {"inc_y", inc}, {"blending", "replace"}});
            render.clear(GL_COLOR_BUFFER_BIT);
            paintRect(620, 0, windowWidth, windowHeight, white);
            improved->play(0);
            float whiteColumns = 0;
            for (int x = 560; x < windowWidth; ++x) whiteColumns += level(x) / 255.0f;
            EXPECT_NEAR(whiteColumns, 320 - 300 * scale, 0.1f);
        }
    }
}

// Mirror differences of a 640 x 480 frame: the largest difference of a pixel's red level
// from the one mirrored through the vertical centre line, and from the one mirrored
// through the horizontal centre line.
std::pair<int, int> mirrorDifferences(const std::vector<unsigned char>& frame) {
    auto red = [&](int x, int y) { return static_cast<int>(frame[(y * 640 + x) * 4]); };
    int across = 0, upDown = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            across = std::max(across, std::abs(red(x, y) - red(639 - x, y)));
            upDown = std::max(upDown, std::abs(red(x, y) - red(x, 479 - y)));
        }
    }
    return {across, upDown};
}

// A white square centred in the window, zoomed out by many passes, stays a centred,
// mirror-symmetric picture: no pass, however large its enlargement, tears it down the middle.
TEST_F(FeedbackBlurTypes, EnlargementsOfAnySizeKeepACentredSquareMirrorSymmetric) {
    struct Case {
        const char* keyword;
        Params params;
    } cases[] = {
        // Faint passes, so that the later, larger ones still show.
        {"radialblurimproved", {{"times", "100"}, {"a", "0.1"}}},
        {"radialblurimproved", {{"times", "-1"}, {"a", "0.1"}}},
        {"radialblur", {{"times", "100"}, {"inc_x", "1e9"}, {"inc_y", "3e8"}}},
        {"radialblur", {{"times", "100"}, {"inc_x", "-1e9"}, {"inc_y", "-7"}}},
        {"motionblur", {{"inc_x", "1e12"}, {"inc_y", "1e12"}}},
    };
    CResourceFactory factory;
    for (const Case& c : cases) {
        std::string shown = c.keyword;
        for (const auto& [name, value] : c.params) shown += " " + name + " " + value;
        SCOPED_TRACE(shown);
        std::unique_ptr<CResource> blur(factory.createInstance(c.keyword));
        blur->setRenderer(&render);
        blur->setCustomBlending(-1);
        for (const char* channel : {"r", "g", "b", "a"}) blur->setParam(channel, "1");
        for (const auto& [name, value] : c.params) blur->setParam(name, value);
        blur->setParam("blending", "over");
        blur->init();
        // The motion blur draws the copy it took on the frame before.
        const int frames = std::string(c.keyword) == "motionblur" ? 2 : 1;
        for (int frame = 0; frame < frames; ++frame) {
            paintRect(0, 0, windowWidth, windowHeight, black);
            paintRect(270, 190, 370, 290, white);
            blur->play(0);
        }
        const auto [across, upDown] = mirrorDifferences(readFrame());
        EXPECT_LE(across, 3);
        EXPECT_LE(upDown, 3);
        EXPECT_EQ(drainGLErrors(), "");
    }
}

// A white column one pixel wide at x = 320, blurred additively: each pass spreads it by its
// offset both ways, so after 1, 2 and 3 passes it reaches 1, 1 + 2 = 3 and 1 + 2 + 4 = 7
// columns out, and no further.
TEST_F(FeedbackBlurTypes, BoxBlurSpreadsALineByOneThenTwoThenFourPixels) {
    const int line = 320;
    for (int times = 1; times <= 3; ++times) {
        SCOPED_TRACE("times " + std::to_string(times));
        const int reach = (1 << times) - 1;
        auto box = loaded<CResourceBoxBlur>(render, demo, {{"times", std::to_string(times)}, {"blending", "add"}});
        // Opaque black: the copies are weighted by the alpha they carry from the window.
        paintRect(0, 0, windowWidth, windowHeight, black);
        paintRect(line, 0, line + 1, windowHeight, white);
        box->play(0);
        for (int x = line - reach; x <= line + reach; ++x) EXPECT_GE(level(x), 4) << "column " << x;
        EXPECT_LE(level(line - reach - 1), 1);
        EXPECT_LE(level(line + reach + 1), 1);
        if (times == 1) {
            // The copy shifted left adds half the line, the one shifted right three tenths;
            // the copies shifted down and up add as much again of the column.
            EXPECT_NEAR(level(line - 1), 255 * 0.5 * 1.8, 3);
            EXPECT_NEAR(level(line + 1), 255 * 0.3 * 1.8, 3);
        }
    }
}

TEST_F(FeedbackBlurTypes, CleanOnlyForExactYesClearsBeforeTheBlurDraws) {
    struct Case {
        const char* name;
        const char* keyword;
        Params params;
        float alpha;
        int expected;  // level of a grey 128 window afterwards
    } cases[] = {
        {"box blur copies the cleared window", "boxblur", {{"times", "1"}, {"clean", "yes"}}, 1, 0},
        {"Yes is not yes", "boxblur", {{"times", "1"}, {"clean", "Yes"}}, 1, 128},
        {"1 is not yes", "boxblur", {{"times", "1"}, {"clean", "1"}}, 1, 128},
        {"radial blur draws its earlier copy over the cleared window",
         "radialblur",
         {{"times", "2"}, {"inc_x", "0"}, {"inc_y", "0"}, {"clean", "yes"}},
         1,
         64},
        {"radial blur single quad at 0", "radialblur", {{"times", "1"}, {"clean", "yes"}}, 1, 0},
        {"faded out, still cleared", "radialblur", {{"clean", "yes"}}, 0, 0},
        {"faded out, not cleared", "radialblur", {{"clean", "no"}}, 0, 128},
        {"improved radial", "radialblurimproved", {{"times", "1"}, {"clean", "yes"}}, 1, 0},
        {"motion blur before its first copy", "motionblur", {{"clean", "yes"}}, 1, 0},
    };
    CResourceFactory factory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CResource> blur(factory.createInstance(c.keyword));
        blur->setRenderer(&render);
        blur->setCustomBlending(-1);
        for (const char* channel : {"r", "g", "b", "a"}) blur->setParam(channel, "1");
        for (const auto& [name, value] : c.params) blur->setParam(name, value);
        blur->setParam("blending", "over");
        blur->init();
        blur->setAlpha(c.alpha);
        paintRect(0, 0, windowWidth, windowHeight, grey(128));
        blur->play(0);
        for (int x : {5, 320, 634}) EXPECT_NEAR(level(x), c.expected, 2) << "column " << x;
    }
}

TEST_F(FeedbackBlurTypes, MotionBlurDrawsTheCopyTakenOnThePreviousFrame) {
    struct Case {
        const char* a;
        std::vector<int> levels;  // red level after frames 1 (red), 2 and 3 (cleared to black)
    } cases[] = {{"1", {255, 255, 255}}, {"0.5", {255, 128}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("a ") + c.a);
        auto motion = loaded<CResourceMotionBlur>(render, demo, {{"a", c.a}, {"blending", "over"}});
        for (size_t frame = 0; frame < c.levels.size(); ++frame) {
            // The first frame draws red; the later ones draw nothing of their own.
            paintRect(0, 0, windowWidth, windowHeight, frame == 0 ? red : black);
            motion->play(static_cast<float>(frame));
            EXPECT_NEAR(level(320), c.levels[frame], 2) << "frame " << frame + 1;
            EXPECT_NEAR(readPixel(320, 240)[1], 0, 2);
        }
    }
}

// Offscreen (a capture, the editor), after a scene left flat shading on, the motion blur draws
// its copy as after none, and leaves the shading as it found it.
TEST_F(FeedbackBlurTypes, MotionBlurAfterASceneOffscreenDrawsAsAfterNone) {
    ASSERT_TRUE(render.renderOffscreen(windowWidth, windowHeight));
    std::vector<unsigned char> frames[2];
    for (GLenum shading : {GL_SMOOTH, GL_FLAT}) {
        auto motion = loaded<CResourceMotionBlur>(render, demo, {{"a", "0.8"}, {"inc_x", "9"}, {"blending", "over"}});
        frames[shading == GL_FLAT] = frameDrawnAfterShading(shading, [&] {
            for (int frame = 0; frame < 3; ++frame) {
                paintRect(0, 0, windowWidth, windowHeight, black);
                paintRect(200 + 40 * frame, 100, 260 + 40 * frame, 300, red);
                motion->play(static_cast<float>(frame));
            }
        });
        motion->deInit();
    }
    EXPECT_TRUE(frames[0] == frames[1]);
}

TEST_F(FeedbackBlurTypes, BlursLeaveColourStateAndStacksAsFound) {
    CResourceFactory factory;
    for (const char* keyword : {"radialblur", "radialblurimproved", "boxblur", "motionblur"}) {
        SCOPED_TRACE(keyword);
        std::unique_ptr<CResource> blur(factory.createInstance(keyword));
        blur->setRenderer(&render);
        blur->setCustomBlending(-1);
        blur->setParam("blending", "add");
        blur->setParam("clean", "yes");
        blur->setParam("times", "3");
        blur->init();
        render.setColor(0.25f, 0.5f, 0.75f, 1.0f);
        const int projection = projectionDepth(), modelView = modelViewDepth();
        blur->play(1.0f);
        EXPECT_EQ(drainGLErrors(), "");
        EXPECT_EQ(projectionDepth(), projection);
        EXPECT_EQ(modelViewDepth(), modelView);
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_FLOAT_EQ(colour[1], 0.5f);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        GLint matrixMode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
        EXPECT_EQ(matrixMode, GL_MODELVIEW);
    }
}

}  // namespace
