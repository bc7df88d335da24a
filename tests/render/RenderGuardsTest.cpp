#include "FrameCapture.h"
#include "RenderGuards.h"
#include "RenderTest.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

GLint textureFilter(GLenum which) {
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, which, &filter);
    return filter;
}

void fillWindow(float r, float g, float b) {
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
}

class RenderGuards : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        render.addBlending("add", "ONE", "ONE");
        render.addBlending("over", "SRC_ALPHA", "ONE_MINUS_SRC_ALPHA");
    }
};

TEST_F(RenderGuards, BlendGuardSwitchesTheChosenModeOnForItsScopeOnly) {
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    {
        BlendGuard blending(render, true, 1);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_EQ(integerState(GL_BLEND_SRC), GL_SRC_ALPHA);
        EXPECT_EQ(integerState(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    }
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    {
        // Without a chosen mode the function in force stays.
        BlendGuard blending(render, false, 0);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_EQ(integerState(GL_BLEND_SRC), GL_SRC_ALPHA);
        EXPECT_EQ(integerState(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    }
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

// A capture drawn back in place over the whole window, in the scope's look: what the window
// shows afterwards tells which picture the capture held, whether the clearing came after
// the copy, and how the colour and blending applied.
TEST_F(RenderGuards, CaptureDrawScopeDrawsTheCopyInItsLookAndGivesEverythingBack) {
    FrameCapture capture;
    capture.create(&render);
    ASSERT_TRUE(capture.ready());
    struct Case {
        const char* name;
        CaptureDrawScope::Copy copy;
        CaptureLook look;
        Rgba expected;
    } cases[] = {
        // The copy is taken before the clearing, so the picture comes back whole.
        {"copy now, cleared", CaptureDrawScope::Copy::now, {CPoint(1, 1, 1, 1), 1, true, false, 0}, {255, 0, 0, 255}},
        // The green kept from before, drawn over the cleared window.
        {"kept copy, cleared", CaptureDrawScope::Copy::kept, {CPoint(1, 1, 1, 1), 1, true, false, 0}, {0, 255, 0, 255}},
        // Tinted green-free at half opacity over the red it was copied from: red stays red.
        {"copy now, tinted half over",
         CaptureDrawScope::Copy::now,
         {CPoint(1, 0, 1, 1), 0.5f, false, true, 1},
         {255, 0, 0, 255}},
        // The kept green added to the red window.
        {"kept copy, added", CaptureDrawScope::Copy::kept, {CPoint(1, 1, 1, 1), 1, false, true, 0}, {255, 255, 0, 255}},
        // The kept green tinted to half and laid half over the red window.
        {"kept copy, tinted half over",
         CaptureDrawScope::Copy::kept,
         {CPoint(1, 0.5f, 1, 1), 0.5f, false, true, 1},
         {128, 64, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glBlendFunc(GL_ONE, GL_ZERO);  // the function in force when no mode is chosen
        fillWindow(0, 1, 0);
        capture.capture();
        render.disableTexture();
        fillWindow(1, 0, 0);
        render.setColor(0.25f, 0.5f, 0.75f, 1);
        const GLint projection = integerState(GL_PROJECTION_STACK_DEPTH);
        {
            CaptureDrawScope scope(render, capture, c.copy, c.look);
            EXPECT_EQ(integerState(GL_PROJECTION_STACK_DEPTH), projection + 1);
            render.beginShapeQuads();
            capture.addQuad(-320, -240, 320, 240);
            render.endShape();
        }
        EXPECT_TRUE(pixelNear(readPixel(320, 240), c.expected)) << describe(readPixel(320, 240));
        EXPECT_TRUE(pixelNear(readPixel(0, 0), c.expected)) << describe(readPixel(0, 0));
        EXPECT_TRUE(pixelNear(readPixel(639, 479), c.expected)) << describe(readPixel(639, 479));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_EQ(integerState(GL_PROJECTION_STACK_DEPTH), projection);
        float colour[4] = {};
        render.getCurrentColor(colour);
        EXPECT_FLOAT_EQ(colour[0], 0.25f);
        EXPECT_FLOAT_EQ(colour[1], 0.5f);
        EXPECT_FLOAT_EQ(colour[2], 0.75f);
        EXPECT_FLOAT_EQ(colour[3], 1);
        EXPECT_EQ(drainGLErrors(), "");
    }
    capture.release();
}

// Nearest texels only for a capture of the window's size whose quad the projection and
// model-view put on the window's pixels, and the linear filter back after the scope: an image
// without a source draws the first capture, scaled.
TEST_F(RenderGuards, TexelForPixelScopeSamplesOnlyACaptureLyingOverTheWindowNearestAndOnlyInItsScope) {
    struct Case {
        const char* name;
        unsigned width, height;
        double leftProjectionScale;  // what an earlier drawer left under the flat projection
        double modelViewScale;
        GLint insideFilter;
    } cases[] = {
        {"the window's size", 640, 480, 1, 1, GL_NEAREST},
        {"narrower", 320, 480, 1, 1, GL_LINEAR},
        {"lower", 640, 240, 1, 1, GL_LINEAR},
        {"under a scaled model-view", 640, 480, 1, 0.2, GL_LINEAR},
        {"over a scaled projection", 640, 480, 1.5, 1, GL_LINEAR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameCapture capture;
        capture.create(&render, c.width, c.height);
        ASSERT_TRUE(capture.ready());
        capture.bind();
        render.setProjectionMatrix();
        render.pushMatrix();
        render.scale(c.leftProjectionScale, c.leftProjectionScale, 1);
        render.setModelMatrix();
        render.pushMatrix();
        render.scale(c.modelViewScale, c.modelViewScale, 1);
        {
            OrthoGuard flat(render, windowWidth, windowHeight);
            const TexelForPixelScope texelForPixel(capture);
            EXPECT_EQ(textureFilter(GL_TEXTURE_MIN_FILTER), c.insideFilter);
            EXPECT_EQ(textureFilter(GL_TEXTURE_MAG_FILTER), c.insideFilter);
        }
        render.popMatrix();
        render.setProjectionMatrix();
        render.popMatrix();
        render.setModelMatrix();
        EXPECT_EQ(textureFilter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        EXPECT_EQ(textureFilter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        render.disableTexture();
        capture.release();
    }
}

// A window-sized copy moved by whole pixels shows every texel in its own pixel, to the bit;
// the linear filter in the window's flipped rows may mix in a neighbour by a level.
TEST_F(RenderGuards, TexelForPixelCopyMovedByWholePixelsShowsEveryTexelExactly) {
    std::vector<unsigned char> picture(windowWidth * windowHeight * 4);
    // Neighbouring texels far apart, opaque.
    for (size_t i = 0; i < picture.size(); ++i) {
        picture[i] = i % 4 == 3 ? 255 : static_cast<unsigned char>(i * 2654435761u >> 13);
    }
    FrameCapture capture;
    capture.create(&render);
    ASSERT_TRUE(capture.ready());
    const struct Shift { int x, y; } shifts[] = {{0, 0}, {1, 0}, {0, 2}, {-4, 3}};
    for (const Shift& shift : shifts) {
        SCOPED_TRACE(std::to_string(shift.x) + ", " + std::to_string(shift.y));
        render.orthoSet(-1, -1);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glRasterPos2f(-320, -240);
        glDrawPixels(windowWidth, windowHeight, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
        capture.capture();
        render.setColor(1, 1, 1, 1);
        {
            const TexelForPixelScope texelForPixel(capture);
            render.beginShapeQuads();
            capture.addQuad(-320.0f + shift.x, -240.0f + shift.y, 320.0f + shift.x, 240.0f + shift.y);
            render.endShape();
        }
        render.disableTexture();
        render.orthoUnset();
        std::vector<unsigned char> shown(picture.size());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, windowWidth, windowHeight, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
        int wrong = 0;
        for (int y = std::max(0, shift.y); y < std::min(windowHeight, windowHeight + shift.y); ++y) {
            for (int x = std::max(0, shift.x); x < std::min(windowWidth, windowWidth + shift.x); ++x) {
                const size_t at = (static_cast<size_t>(y) * windowWidth + x) * 4;
                const size_t from = (static_cast<size_t>(y - shift.y) * windowWidth + (x - shift.x)) * 4;
                for (int channel = 0; channel < 3; ++channel) wrong += shown[at + channel] != picture[from + channel];
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    capture.release();
    EXPECT_EQ(drainGLErrors(), "");
}

}  // namespace
