#pragma once
#include "CRender.h"
#include "GLContext.h"

#include <gtest/gtest.h>

// A renderer with an opened 640 x 480 window in window mode, its context current on the
// test's thread. The test fails, never skips, when no window can be opened. Pixel
// read-back: readPixel, pixelNear, regionNear, drainGLErrors from GLContext.h.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int windowWidth = 640;
    static constexpr int windowHeight = 480;

    void SetUp() override;
    void TearDown() override;

    // Draws the quad (x0, y0)-(x1, y1) in window pixels (origin at the window's centre)
    // through the flat projection, in the current colour and texture state.
    void drawFlatQuad(float x0, float y0, float x1, float y1, float u = 1, float v = 1);

    CRender render;
};
