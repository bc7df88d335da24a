#include "FrameCapture.h"
#include "RenderGuards.h"
#include "RenderTest.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

GLint integerState(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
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
        {"copy now, tinted half over", CaptureDrawScope::Copy::now, {CPoint(1, 0, 1, 1), 0.5f, false, true, 1},
         {255, 0, 0, 255}},
        // The kept green added to the red window.
        {"kept copy, added", CaptureDrawScope::Copy::kept, {CPoint(1, 1, 1, 1), 1, false, true, 0}, {255, 255, 0, 255}},
        // The kept green tinted to half and laid half over the red window.
        {"kept copy, tinted half over", CaptureDrawScope::Copy::kept, {CPoint(1, 0.5f, 1, 1), 0.5f, false, true, 1},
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

}  // namespace
