/*
 * Manages the fixture's renderer and draws test quads with it. SetUp sizes the window before init
 * and openWindow, and asserts after each step so a failure reports the DISPLAY in use and the
 * window library's message. GL errors are drained once the window is open. TearDown calls deinit.
 */
#include "RenderTest.h"

#include <cstdlib>

void RenderTest::SetUp() {
    render.setSize(windowWidth, windowHeight);
    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(render.init(), 0) << "the window library did not start (DISPLAY=" << (display ? display : "")
                                << "): " << render.window.failure();
    render.openWindow();
    ASSERT_TRUE(render.windowOpened) << "no window could be opened: " << render.window.failure();
    drainGLErrors();
}

void RenderTest::TearDown() {
    render.deinit();
}

void RenderTest::drawFlatQuad(float x0, float y0, float x1, float y1, float u, float v) {
    render.orthoSet(-1, -1);
    render.beginShapeQuads();
    // The corners run (x0,y0), (x1,y0), (x1,y1), (x0,y1), with texture coordinates from 0 to u and
    // 0 to v, so u = v = 1 maps the whole texture once.
    render.setTextureCoord(0, 0);
    render.addVertex(x0, y0, 0, 0);
    render.setTextureCoord(u, 0);
    render.addVertex(x1, y0, 0, 0);
    render.setTextureCoord(u, v);
    render.addVertex(x1, y1, 0, 0);
    render.setTextureCoord(0, v);
    render.addVertex(x0, y1, 0, 0);
    render.endShape();
    render.orthoUnset();
}
