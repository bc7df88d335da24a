/*
 * Opens a window widened past what the driver will hold as a texture. It then checks that seven
 * frame-copying effects, each made from its factory keyword, report the refused capture texture
 * when initialised. After that, each effect must leave a green frame untouched at three play
 * times, without GL errors.
 */
#include "CResource.h"
#include "CResourceFactory.h"
#include "DemoContext.h"
#include "LoadedResource.h"
#include "ScriptedResource.h"
#include "TextureImage.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

// A script asking for a window 65536 pixels wide gets the driver's widest (16384 on
// llvmpipe), and a whole-window capture texture would be twice that: the driver refuses
// it. The effects that copy the frame then draw nothing, and the frame stays as it was.
TEST(RefusedCapture, EffectsWithoutTheirCaptureLeaveTheFrameAsItWas) {
    CRender render;
    render.setSize(640, 480);
    ASSERT_NE(render.init(), 0);
    render.setWidth(65536);
    // Standard output is captured here and around each init to keep driver messages out of the
    // test log; only the init output is inspected.
    testing::internal::CaptureStdout();
    render.openWindow();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(render.windowOpened) << render.window.failure();
    // Guards the premise: if the driver could hold a texture this wide, there would be no refusal
    // to test.
    ASSERT_GT(powerOfTwoAbove(static_cast<unsigned>(render.getWidth())), render.largestTextureSide())
        << "this driver takes a texture twice its widest window: nothing to refuse";
    // Registered so that the "blending" parameter set on each effect names a known mode.
    render.addBlending("add", "ONE", "ONE");

    CResourceFactory factory;
    DemoContext demo;
    for (const char* keyword : {"radialblur", "radialblurimproved", "boxblur", "motionblur", "distortripple",
                                "distortpolar", "distortsine"}) {
        SCOPED_TRACE(keyword);
        std::unique_ptr<CResource> resource(factory.createInstance(keyword));
        attachAsLoaded(*resource, render, demo);
        for (auto [name, value] : {Param{"blending", "add"}, {"radio_x", "40"}, {"radio_y", "40"}}) {
            resource->setParam(name, value);
        }
        testing::internal::CaptureStdout();
        resource->init();
        const std::string refused = testing::internal::GetCapturedStdout();
        // The init output must carry the driver's refusal of the 32768 x 512 capture texture.
        EXPECT_NE(refused.find("Render:: createEmptyTexture :: texture 32768 x 512"), std::string::npos) << refused;
        for (float t : {0.0f, 0.5f, 1.0f}) {
            // Mid green reads back as 128; every sampled pixel, including the middle and last
            // columns, must still show it after the play.
            fillWindow(0, 0.5f, 0);
            resource->play(t);
            for (int x : {0, 320, render.getWidth() / 2, render.getWidth() - 1}) {
                for (int y : {0, 240, 479}) {
                    const Rgba pixel = readPixel(x, y);
                    EXPECT_TRUE(pixelNear(pixel, {0, 128, 0, 255})) << x << "," << y << ": " << describe(pixel);
                }
            }
        }
        EXPECT_EQ(drainGLErrors(), "");
        resource->deInit();
    }
    render.deinit();
}
