/*
 * Tests CRender's drawing and state wrappers against the live OpenGL context of the RenderTest
 * fixture. The tests cover orthoSet and orthoUnset, the OrthoGuard and ColorGuard scopes, matrix
 * transfer in both directions, the glu camera wrappers, auxAxis and the enable and disable
 * wrappers. Most checks read state back with glGetFloatv, glGetIntegerv or glIsEnabled, or read
 * framebuffer pixels after drawing.
 */
#include "CMatrix.h"
#include "RenderGuards.h"
#include "RenderTest.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>

namespace {

using GLMatrix = std::array<GLfloat, 16>;

GLMatrix glMatrix(GLenum which) {
    GLMatrix values{};
    // OpenGL returns the 4x4 matrix in column order.
    glGetFloatv(which, values.data());
    return values;
}

void expectMatrixNear(const GLMatrix& actual, const GLMatrix& expected, const char* what) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " element " << i;
}

// glOrtho(-hw, hw, -hh, hh, 0, 200) as OpenGL stores it, by columns.
GLMatrix flatProjection(float halfWidth, float halfHeight) {
    // Scale by 1 / half size on x and y, -2 / (200 - 0) on z, and the z translation -(200 + 0) /
    // 200 = -1 at index 14, the third row of the last column.
    return {1 / halfWidth, 0, 0, 0, 0, 1 / halfHeight, 0, 0, 0, 0, -2.0f / 200, 0, 0, 0, -1, 1};
}

}  // namespace

using Drawing = RenderTest;

TEST_F(Drawing, OrthoSetGivesPixelUnitsCentredOnTheWindow) {
    struct Case {
        float w, h, halfWidth, halfHeight;
    };
    // A size of -1 makes that axis use the 640x480 window, giving halves of 320 and 240; {-1, 100}
    // shows that each axis is chosen on its own.
    const Case cases[] = {{-1, -1, 320, 240}, {640, 480, 320, 240}, {2, 2, 1, 1}, {-1, 100, 320, 50}};
    for (const Case& c : cases) {
        // The viewport is shrunk first, so the check below shows that orthoSet resets it to the
        // full window.
        glViewport(0, 0, 10, 10);
        render.orthoSet(c.w, c.h);
        expectMatrixNear(glMatrix(GL_PROJECTION_MATRIX), flatProjection(c.halfWidth, c.halfHeight), "projection");
        // orthoSet pushes the projection to depth 2 and leaves modelview current; orthoUnset pops
        // back to depth 1.
        EXPECT_EQ(integerState(GL_PROJECTION_STACK_DEPTH), 2);
        EXPECT_EQ(integerState(GL_MATRIX_MODE), GL_MODELVIEW);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[0], 0);
        EXPECT_EQ(viewport[1], 0);
        EXPECT_EQ(viewport[2], windowWidth) << "the viewport covers the window whatever the size asked";
        EXPECT_EQ(viewport[3], windowHeight);
        render.orthoUnset();
        EXPECT_EQ(integerState(GL_PROJECTION_STACK_DEPTH), 1);
        EXPECT_EQ(integerState(GL_MATRIX_MODE), GL_MODELVIEW);
        expectMatrixNear(glMatrix(GL_PROJECTION_MATRIX), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, "restored");
    }
}

TEST_F(Drawing, OrthoSetMultipliesOntoTheCurrentProjection) {
    glMatrixMode(GL_PROJECTION);
    glScalef(2, 2, 1);
    // orthoSet multiplies onto the current projection instead of loading it: a scale of 2 times
    // halves of 1 gives 2 on the diagonal.
    render.orthoSet(2, 2);
    const GLMatrix projection = glMatrix(GL_PROJECTION_MATRIX);
    EXPECT_NEAR(projection[0], 2.0f, 1e-6f);
    EXPECT_NEAR(projection[5], 2.0f, 1e-6f);
    // Pops back to the scaled projection that was set before orthoSet.
    render.orthoUnset();
}

TEST_F(Drawing, WindowSizedQuadCoversEveryCornerPixel) {
    glClearColor(0, 0, 0, 1);
    render.clear(GL_COLOR_BUFFER_BIT);
    render.setColor(CPoint(1, 1, 0, 1));
    // Corners at ±320, ±240 match the window halves of the flat projection, so the quad should
    // reach every pixel.
    drawFlatQuad(-320, -240, 320, 240);
    EXPECT_TRUE(regionNear(0, 0, windowWidth, windowHeight, {255, 255, 0, 255}));
}

TEST_F(Drawing, UnitSquareViewPutsMinusOneToOneOnTheWholeWindow) {
    glClearColor(0, 0, 0, 1);
    render.clear(GL_COLOR_BUFFER_BIT);
    render.orthoSet(2, 2);
    render.setColor(0, 1, 0, 1);
    render.beginShapeQuads();
    render.addVertex(0, 0, 0, 0);
    render.addVertex(1, 0, 0, 0);
    render.addVertex(1, 1, 0, 0);
    render.addVertex(0, 1, 0, 0);
    render.endShape();
    render.orthoUnset();
    // The upper-right quarter of the window is green, the lower-left one black.
    EXPECT_TRUE(regionNear(322, 242, 316, 236, {0, 255, 0, 255}));
    EXPECT_TRUE(regionNear(0, 0, 318, 238, {0, 0, 0, 255}));
}

TEST_F(Drawing, GuardsRestoreColourAndProjectionInReverseOrder) {
    render.setColor(0.25f, 0.5f, 0.75f, 1.0f);
    {
        // Guards in one scope are destroyed in reverse order: ColorGuard restores the colour set
        // before it, then OrthoGuard pops the projection.
        OrthoGuard ortho(render, -1, -1);
        ColorGuard colour(render);
        EXPECT_EQ(integerState(GL_PROJECTION_STACK_DEPTH), 2);
        render.setColor(1, 0, 0, 0.5f);
    }
    float current[4] = {};
    render.getCurrentColor(current);
    EXPECT_FLOAT_EQ(current[0], 0.25f);
    EXPECT_FLOAT_EQ(current[1], 0.5f);
    EXPECT_FLOAT_EQ(current[2], 0.75f);
    EXPECT_FLOAT_EQ(current[3], 1.0f);
    EXPECT_EQ(integerState(GL_PROJECTION_STACK_DEPTH), 1);
    EXPECT_EQ(integerState(GL_MATRIX_MODE), GL_MODELVIEW);
}

TEST_F(Drawing, MatricesCrossToOpenGLTransposed) {
    CMatrix matrix;
    // Filled with 1..16 in CMatrix's row-major order.
    for (int i = 0; i < 16; ++i) matrix.m[i] = static_cast<float>(i + 1);
    render.setModelMatrix();
    render.loadMatrix(matrix);
    const GLMatrix stored = glMatrix(GL_MODELVIEW_MATRIX);
    for (int r = 0; r < 4; ++r) {
        // OpenGL's element (r, c) at c * 4 + r equals CMatrix's (r, c) at r * 4 + c, so loadMatrix
        // transposes on the way in and getModelViewMatrix transposes back on the way out.
        for (int c = 0; c < 4; ++c) EXPECT_EQ(stored[c * 4 + r], matrix.m[r * 4 + c]) << r << "," << c;
    }
    const CMatrix readBack = render.getModelViewMatrix();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(readBack.m[i], matrix.m[i]) << i;

    // The same round trip through the projection; afterwards it is reset and modelview is selected
    // again.
    render.setProjectionMatrix();
    render.loadMatrix(matrix);
    const CMatrix projection = render.getProjectionMatrix();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(projection.m[i], matrix.m[i]) << i;
    render.loadIdentity();
    render.setModelMatrix();
}

TEST_F(Drawing, TranslationInColumnThreeMovesTheDrawing) {
    glClearColor(0, 0, 0, 1);
    render.clear(GL_COLOR_BUFFER_BIT);
    CMatrix shift;
    shift.m[3] = 160;  // (0, 3): x translation in pixels of the flat projection
    render.orthoSet(-1, -1);
    // orthoSet leaves modelview current, so the shift goes there; the 20-pixel square centred at 0
    // moves 160 pixels, to window pixel 320 + 160 = 480, leaving the centre dark.
    render.loadMatrix(shift);
    render.setColor(1, 1, 1, 1);
    render.beginShapeQuads();
    render.addVertex(-10, -10, 0, 0);
    render.addVertex(10, -10, 0, 0);
    render.addVertex(10, 10, 0, 0);
    render.addVertex(-10, 10, 0, 0);
    render.endShape();
    render.loadIdentity();
    render.orthoUnset();
    EXPECT_TRUE(pixelNear(readPixel(480, 240), {255, 255, 255, 255})) << describe(readPixel(480, 240));
    EXPECT_TRUE(pixelNear(readPixel(320, 240), {0, 0, 0, 255})) << describe(readPixel(320, 240));
}

TEST_F(Drawing, CameraWrappersBuildTheProjectionWithGlu) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluLookAt(1, 2, 3, 0, 0, 0, 0, 1, 0);
    gluPerspective(60, 4.0 / 3.0, 1, 100);
    // The expected matrix comes from calling glu directly on an identity projection.
    const GLMatrix expected = glMatrix(GL_PROJECTION_MATRIX);

    // Look-at resets the projection first; the perspective multiplies onto it.
    glLoadMatrixf(flatProjection(7, 7).data());
    // Modelview is selected before each wrapper, so the mode checks show that both wrappers leave
    // the projection current.
    render.setModelMatrix();
    render.cameraLookAtLH(CPoint(1, 2, 3, 1), CPoint(0, 0, 0, 1), CPoint(0, 1, 0, 1));
    EXPECT_EQ(integerState(GL_MATRIX_MODE), GL_PROJECTION);
    render.setModelMatrix();
    render.cameraFovLH(60, 4.0f / 3.0f, 1, 100);
    EXPECT_EQ(integerState(GL_MATRIX_MODE), GL_PROJECTION);
    expectMatrixNear(glMatrix(GL_PROJECTION_MATRIX), expected, "camera");
    glLoadIdentity();
    render.setModelMatrix();
}

TEST_F(Drawing, AuxAxisDrawsRedXGreenYAndLeavesBlueAndThinLines) {
    glClearColor(0, 0, 0, 1);
    render.clear(GL_COLOR_BUFFER_BIT);
    render.orthoSet(-1, -1);
    // In pixel units, the positive x axis is drawn red through pixel 500 of row 240 and the
    // positive y axis green through pixel 400 of column 320.
    render.auxAxis();
    render.orthoUnset();
    EXPECT_TRUE(pixelNear(readPixel(500, 240), {255, 0, 0, 255})) << describe(readPixel(500, 240));
    EXPECT_TRUE(pixelNear(readPixel(320, 400), {0, 255, 0, 255})) << describe(readPixel(320, 400));
    // The negative halves are dotted: along them some pixels are lit and some are not.
    int litLeft = 0, litDown = 0;
    // Counts are bounded both ways, 50 to 230 of 280 pixels along -x and 40 to 160 of 200 along
    // -y, so both a solid line and a missing one fail.
    for (int x = 20; x < 300; ++x) litLeft += readPixel(x, 240)[0] > 128;
    for (int y = 20; y < 220; ++y) litDown += readPixel(320, y)[1] > 128;
    EXPECT_GT(litLeft, 50);
    EXPECT_LT(litLeft, 230);
    EXPECT_GT(litDown, 40);
    EXPECT_LT(litDown, 160);

    float colour[4] = {};
    // auxAxis leaves the current colour blue, the line width 1 and stippling disabled, with its
    // pattern still set.
    render.getCurrentColor(colour);
    EXPECT_EQ(colour[0], 0.0f);
    EXPECT_EQ(colour[1], 0.0f);
    EXPECT_EQ(colour[2], 1.0f);
    GLfloat lineWidth = 0;
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    EXPECT_EQ(lineWidth, 1.0f);
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
    EXPECT_EQ(integerState(GL_LINE_STIPPLE_PATTERN), 0xAAAA);
    EXPECT_EQ(drainGLErrors(), "");
}

TEST_F(Drawing, StateWrappersSwitchTheirOpenGLState) {
    struct Case {
        const char* name;
        void (CRender::*on)();
        void (CRender::*off)();
        GLenum capability;
    };
    // Each entry pairs an enable and a disable member function with the capability glIsEnabled
    // should see switch.
    const Case cases[] = {
        {"blend", &CRender::enableBlend, &CRender::disableBlend, GL_BLEND},
        {"texture", &CRender::enableTexture, &CRender::disableTexture, GL_TEXTURE_2D},
        {"stipple", &CRender::enableLineStipple, &CRender::disableLineStipple, GL_LINE_STIPPLE},
    };
    for (const Case& c : cases) {
        (render.*c.on)();
        EXPECT_TRUE(glIsEnabled(c.capability)) << c.name;
        (render.*c.off)();
        EXPECT_FALSE(glIsEnabled(c.capability)) << c.name;
    }
    // Starts at GL_TRUE so that the read after disableDepthMask has to change it to pass.
    GLboolean depthMask = GL_TRUE;
    render.disableDepthMask();
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_EQ(depthMask, GL_FALSE);
    render.enableDepthMask();
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_EQ(depthMask, GL_TRUE);
}
