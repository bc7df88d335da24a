/*
 * Checks the screen-size rules at two levels. completeScreenSize and limitScreenSize are tested as
 * plain functions over tables of sides. Then each config-style pair of strings goes through
 * CRender into a real window. The test compares the size the renderer reports, the GLFW
 * framebuffer and the printed warning. It also checks whether FrameCapture can get a texture as
 * wide as the window, and the colour drawn at the window's centre.
 */
#include "CRender.h"
#include "FrameCapture.h"
#include "GLContext.h"
#include "ScreenSize.h"
#include "TextureImage.h"

#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

// Worked rows: -5 x 480 gives 640 = 480 * 4 / 3, and 800 x 0 gives 600 = 800 * 3 / 4; with both
// sides bad the result is 640 x 480. A derived side is at least 1 (1 x 0 gives 1 x 1), never
// passes INT_MAX (0 x INT_MAX), and is rounded down: INT_MAX * 3 / 4 is 1610612735.25, so
// 1610612735.
TEST(ScreenSize, SidesOfZeroOrLessTakeFourToThreeOfTheOther) {
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {800, 600, 800, 600},
        {-5, 480, 640, 480},
        {0, 480, 640, 480},
        {800, -5, 800, 600},
        {800, 0, 800, 600},
        {0, 0, 640, 480},
        {-5, -7, 640, 480},
        {1, 0, 1, 1},
        {0, 1, 1, 1},
        {1, 1, 1, 1},
        {0, INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, 0, INT_MAX, 1610612735},
        {INT_MIN, 300, 400, 300},
    };
    for (const Case& c : cases) {
        const ScreenSize size = completeScreenSize(c.width, c.height);
        EXPECT_EQ(size.width, c.expectedWidth) << c.width << " x " << c.height;
        EXPECT_EQ(size.height, c.expectedHeight) << c.width << " x " << c.height;
    }
}

// Each side is compared only to its own limit, so the aspect ratio is not kept: INT_MAX x INT_MAX
// under 16384 and 8192 becomes 16384 x 8192. A limit of zero or less leaves that side as it is.
TEST(ScreenSize, EachSideIsBroughtDownToItsOwnLargest) {
    struct Case {
        ScreenSize size;
        int largestWidth, largestHeight;
        ScreenSize expected;
    };
    const Case cases[] = {
        {{640, 480}, 16384, 16384, {640, 480}},           {{65536, 480}, 65535, 65535, {65535, 480}},
        {{INT_MAX, INT_MAX}, 16384, 8192, {16384, 8192}}, {{20000, 4}, 16384, 16384, {16384, 4}},
        {{20000, 30000}, 0, -1, {20000, 30000}},
    };
    for (const Case& c : cases) {
        const ScreenSize size = limitScreenSize(c.size, c.largestWidth, c.largestHeight);
        EXPECT_EQ(size.width, c.expected.width) << c.size.width << " x " << c.size.height;
        EXPECT_EQ(size.height, c.expected.height) << c.size.width << " x " << c.size.height;
    }
}

// The sizes people write in the script's config, through the real renderer and a real
// window: what the window gets, what every reader of the size sees, and whether a capture
// texture of the whole window can be made.
TEST(ScreenSizeWindow, ConfigSizesOpenAWindowOfTheCleanedSize) {
    struct Case {
        const char* width;
        const char* height;
        int expectedWidth, expectedHeight;  // 0: the driver's largest drawing side
    };
    const Case cases[] = {
        {"-5", "480", 640, 480},       {"0", "480", 640, 480},   {"wide", "480", 640, 480}, {"800", "-5", 800, 600},
        {"2147483647", "480", 0, 480}, {"65536", "480", 0, 480}, {"320", "240", 320, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        CRender render;
        render.setSize(640, 480);
        ASSERT_NE(render.init(), 0);
        // As the config reads them: each side on its own, through atoi.
        render.setWidth(std::atoi(c.width));
        render.setHeight(std::atoi(c.height));
        // Stdout is captured around openWindow so the whole warning line can be compared exactly,
        // or be required to be empty.
        testing::internal::CaptureStdout();
        render.openWindow();
        const std::string opening = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(render.windowOpened) << render.window.failure();

        GLint largestViewport[2] = {0, 0};
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largestViewport);
        // A zero in the table stands for the driver's largest viewport side, read from
        // GL_MAX_VIEWPORT_DIMS now that the window's context exists. "2147483647" and "65536" are
        // cut down to it, while "wide" reads as 0 through atoi and so completes to 640.
        const int expectedWidth = c.expectedWidth ? c.expectedWidth : largestViewport[0];
        const int expectedHeight = c.expectedHeight ? c.expectedHeight : largestViewport[1];
        EXPECT_EQ(render.getWidth(), expectedWidth);
        EXPECT_EQ(render.getHeight(), expectedHeight);
        int framebufferWidth = 0, framebufferHeight = 0;
        // The framebuffer of the current context must match too, so the window itself got the
        // cleaned size, not only the renderer's getters.
        glfwGetFramebufferSize(glfwGetCurrentContext(), &framebufferWidth, &framebufferHeight);
        EXPECT_EQ(framebufferWidth, expectedWidth);
        EXPECT_EQ(framebufferHeight, expectedHeight);
        if (c.expectedWidth) {
            EXPECT_EQ(opening, "");
        } else {
            EXPECT_EQ(opening, "Render:: openWindow :: screen size " + std::to_string(std::atoi(c.width)) + " x " +
                                   c.height + " is larger than the display takes; using " +
                                   std::to_string(expectedWidth) + " x " + c.height + "\n");
        }

        // A capture of the whole window: made when the driver takes its texture, refused
        // with one line otherwise.
        const unsigned textureWidth = powerOfTwoAbove(static_cast<unsigned>(expectedWidth));
        // textureWidth is the next power of two strictly above the window width, e.g. 640 gives
        // 1024 and 320 gives 512; whether that fits the driver decides which outcome the capture
        // must have.
        const bool fits = textureWidth <= render.largestTextureSide();
        testing::internal::CaptureStdout();
        FrameCapture capture;
        capture.create(&render);
        const std::string creating = testing::internal::GetCapturedStdout();
        EXPECT_EQ(capture.ready(), fits);
        if (fits) {
            EXPECT_EQ(creating, "");
            EXPECT_EQ(capture.getTextureWidth(), static_cast<float>(textureWidth));
        } else {
            // The 512 in the message is powerOfTwoAbove(480), the height in every row whose width
            // gets clamped.
            EXPECT_EQ(creating, "Render:: createEmptyTexture :: texture " + std::to_string(textureWidth) + " x 512" +
                                    " is larger than the driver's largest, " +
                                    std::to_string(render.largestTextureSide()) + "\n");
            EXPECT_TRUE(render.textures.empty()) << "nothing is allocated for a refused texture";
        }
        // Green at 0.5 reads back as about 128. The centre pixel must be that green whether the
        // quad shows the captured frame or no texture was made, and no GL error may be left
        // pending.
        glClearColor(0.0f, 0.5f, 0.0f, 1.0f);
        render.clear(GL_COLOR_BUFFER_BIT);
        capture.capture();
        render.beginShapeQuads();
        capture.addQuad(-10, -10, 10, 10);
        render.endShape();
        render.disableTexture();
        EXPECT_TRUE(pixelNear(readPixel(expectedWidth / 2, expectedHeight / 2), {0, 128, 0, 255}));
        EXPECT_EQ(drainGLErrors(), "");
        render.swapBuffers();
        EXPECT_TRUE(render.isRunning());
        render.deinit();
    }
}
