/*
 * Checks CCamera in two halves. The first covers fields, moves and rotations with plain
 * arithmetic; the second, inside a GL context, compares the projection matrix that toOGL loads
 * with one built by gluPerspective followed by gluLookAt. The cases also fix the valid flag: Place
 * and toOGL set it to 1. SetPos, SetLook, a positive SetFov and SetFar clear it, while SetAspect
 * and an ignored SetFov keep it at 1.
 */
#include "CCamera.h"
#include "GLContext.h"
#include "MathExpect.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

TEST(CCamera, FreshCameraHasTheDefaults) {
    const CCamera camera;
    EXPECT_TRUE(pointNear(camera.pos, CPoint(0, 0, 0, 1), 0));
    EXPECT_TRUE(pointNear(camera.dir, CPoint(0, 0, -1, 1), 0));
    EXPECT_TRUE(pointNear(camera.getUp(), CPoint(0, 1, 0, 1), 0));
    EXPECT_TRUE(pointNear(camera.getRight(), CPoint(1, 0, 0, 1), 0));
    EXPECT_EQ(camera.GetFov(), 45.0f);
    EXPECT_EQ(camera.zNear, 1.0f);
    EXPECT_EQ(camera.zFar, 60.0f);
    EXPECT_EQ(camera.aspect, 1.3f);
    EXPECT_EQ(camera.valid, 1);
}

// Place sets dir to look minus pos and right to dir crossed with up, and normalises neither. From
// (100,0,100) towards the origin, dir is (-100,0,-100) and right is (100,0,-100); with up (0,2,0)
// and dir (0,0,-5), right is (10,0,0). valid is cleared first so that the check shows Place
// setting it.
TEST(CCamera, PlacingKeepsDirectionAndUpUnnormalised) {
    struct Case {
        const char* what;
        CPoint pos, look, up;
        CPoint dir, right;
    };
    const std::vector<Case> cases = {
        {"renderer's default placement", CPoint(100, 0, 100, 1), CPoint(0, 0, 0, 1), CPoint(0, 1, 0, 1),
         CPoint(-100, 0, -100, 1), CPoint(100, 0, -100, 1)},
        {"long up vector", CPoint(0, 0, 0, 1), CPoint(0, 0, -5, 1), CPoint(0, 2, 0, 1), CPoint(0, 0, -5, 1),
         CPoint(10, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        CCamera camera;
        camera.valid = 0;
        camera.Place(c.pos, c.look, c.up);
        EXPECT_TRUE(pointNear(camera.pos, c.pos, 0)) << c.what;
        EXPECT_TRUE(pointNear(camera.dir, c.dir, 0)) << c.what;
        EXPECT_TRUE(pointNear(camera.getUp(), c.up, 0)) << c.what;
        EXPECT_TRUE(pointNear(camera.getRight(), c.right, 0)) << c.what;
        EXPECT_EQ(camera.valid, 1) << c.what;
    }
}

// A move adds its axis times the amount, except that a forward move subtracts dir: the fresh dir
// (0,0,-1) moved forward by 2 reaches z = 2. In the last case up (0,2,0) and dir (0,0,-5) take pos
// to (0,2,0) and then to (0,2,5). SetPos drops the point's w of 9 and clears valid.
TEST(CCamera, MovesFollowTheCameraAxes) {
    struct Case {
        const char* what;
        std::function<void(CCamera&)> move;
        CPoint pos;
        int valid;
    };
    const std::vector<Case> cases = {
        {"SetPos reaches the point", [](CCamera& c) { c.SetPos(3, 4, 5); }, CPoint(3, 4, 5, 1), 0},
        {"SetPos from a point", [](CCamera& c) { c.SetPos(CPoint(-1, 2, -3, 9)); }, CPoint(-1, 2, -3, 1), 0},
        {"MoveForward goes against dir", [](CCamera& c) { c.MoveForward(2); }, CPoint(0, 0, 2, 1), 1},
        {"StrafeRight", [](CCamera& c) { c.StrafeRight(2); }, CPoint(2, 0, 0, 1), 1},
        {"MoveUpward", [](CCamera& c) { c.MoveUpward(-3); }, CPoint(0, -3, 0, 1), 1},
        {"moves use the unnormalised axes",
         [](CCamera& c) {
             c.Place(CPoint(0, 0, 0, 1), CPoint(0, 0, -5, 1), CPoint(0, 2, 0, 1));
             c.MoveUpward(1);
             c.MoveForward(1);
         },
         CPoint(0, 2, 5, 1), 1},
    };
    for (const Case& c : cases) {
        CCamera camera;
        c.move(camera);
        EXPECT_TRUE(pointNear(camera.pos, c.pos)) << c.what;
        EXPECT_EQ(camera.valid, c.valid) << c.what;
    }
}

// Each rotation turns the vectors 90 degrees about a world axis: rotateX takes dir (0,0,-1) to
// (0,1,0) and up to (0,0,1), and rotateZ takes up to (-1,0,0) and right to (0,1,0). rotateY keeps
// up (0,2,0) at its length but leaves right at unit length, and it does not restore the valid flag
// that the case cleared.
TEST(CCamera, RotationsTurnAboutTheWorldAxes) {
    struct Case {
        const char* what;
        std::function<void(CCamera&)> rotate;
        CPoint dir, up, right;
        int valid;
    };
    const std::vector<Case> cases = {
        {"rotateX lifts dir and rebuilds up", [](CCamera& c) { c.rotateX(90); }, CPoint(0, 1, 0, 1), CPoint(0, 0, 1, 1),
         CPoint(1, 0, 0, 1), 1},
        {"rotateY turns dir and rebuilds a unit right",
         [](CCamera& c) {
             c.Place(CPoint(0, 0, 0, 1), CPoint(0, 0, -5, 1), CPoint(0, 2, 0, 1));
             c.valid = 0;
             c.rotateY(90);
         },
         CPoint(-5, 0, 0, 1), CPoint(0, 2, 0, 1), CPoint(0, 0, -1, 1), 0},
        {"rotateZ rolls up", [](CCamera& c) { c.rotateZ(90); }, CPoint(0, 0, -1, 1), CPoint(-1, 0, 0, 1),
         CPoint(0, 1, 0, 1), 1},
        {"rotateX keeps dir's w",
         [](CCamera& c) {
             c.dir.w = 3;
             c.rotateX(90);
         },
         CPoint(0, 1, 0, 3), CPoint(0, 0, 1, 1), CPoint(1, 0, 0, 1), 1},
    };
    for (const Case& c : cases) {
        CCamera camera;
        c.rotate(camera);
        EXPECT_TRUE(pointNear(camera.dir, c.dir)) << c.what;
        EXPECT_TRUE(pointNear(camera.getUp(), c.up)) << c.what;
        EXPECT_TRUE(pointNear(camera.getRight(), c.right)) << c.what;
        EXPECT_EQ(camera.valid, c.valid) << c.what;
    }
}

// A field of view of zero or below is ignored. SetLook from (1,1,1) towards (2,3,4) gives dir
// (1,2,3), which is look minus pos.
TEST(CCamera, SettersOfTheProjection) {
    CCamera camera;
    camera.SetFov(0);
    camera.SetFov(-5);
    EXPECT_EQ(camera.GetFov(), 45.0f);
    EXPECT_EQ(camera.valid, 1) << "an ignored field of view leaves valid alone";
    camera.SetFov(60);
    EXPECT_EQ(camera.GetFov(), 60.0f);
    EXPECT_EQ(camera.valid, 0);

    CCamera clipped;
    clipped.SetAspect(2);
    EXPECT_EQ(clipped.aspect, 2.0f);
    EXPECT_EQ(clipped.valid, 1);
    clipped.SetFar(0.5f, 300);
    EXPECT_EQ(clipped.zNear, 0.5f);
    EXPECT_EQ(clipped.zFar, 300.0f);
    EXPECT_EQ(clipped.valid, 0);

    CCamera looking;
    looking.SetPos(1, 1, 1);
    looking.SetLook(2, 3, 4);
    EXPECT_TRUE(pointNear(looking.dir, CPoint(1, 2, 3, 1)));
    EXPECT_EQ(looking.valid, 0);
}

namespace {

CMatrix readMatrix(GLenum which) {
    GLfloat values[16];
    glGetFloatv(which, values);
    // OpenGL stores by columns.
    CMatrix result;
    // Entry (r, c) sits at c*4 + r in the column-major array, so this loop transposes it into
    // CMatrix's row-major m.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) result.m[r * 4 + c] = values[c * 4 + r];
    }
    return result;
}

// The expected matrix multiplies the view from gluLookAt onto the perspective inside the
// projection stack, the same place toOGL is expected to put it. lookAt holds eye, centre and up,
// three values each.
CMatrix gluProjection(double fov, double aspect, double zNear, double zFar, const double (&lookAt)[9]) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fov, aspect, zNear, zFar);
    gluLookAt(lookAt[0], lookAt[1], lookAt[2], lookAt[3], lookAt[4], lookAt[5], lookAt[6], lookAt[7], lookAt[8]);
    return readMatrix(GL_PROJECTION_MATRIX);
}

// Leaves a recognisable model-view matrix selected and some other projection loaded.
void disturbMatrices() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A translated and rotated model-view cannot be mistaken for identity, so any change toOGL
    // made to it would show.
    glTranslatef(1, 2, 3);
    glRotatef(30, 0, 1, 0);
}

}  // namespace

// Every test here needs a current GL context; SetUp fails the test with the context's own reason
// when none could be made.
class CCameraGL : public ::testing::Test {
protected:
    GLContext context;
    void SetUp() override { ASSERT_TRUE(context.ok()) << context.failure(); }
};

TEST_F(CCameraGL, FreshCameraIsAPlainPerspectiveLookingDownMinusZ) {
    // gluPerspective(45, 1.3, 1, 60) written out; looking from the origin down -z with y
    // up adds nothing.
    const float f = 1.0f / std::tan(22.5f * 3.14159265f / 180.0f);
    // These are gluPerspective's rows: f/aspect, then f, then (zFar+zNear)/(zNear-zFar) = 61/-59
    // and 2·zFar·zNear/(zNear-zFar) = 120/-59, and finally -1, which copies -z into w.
    const float expectedRows[16] = {f / 1.3f, 0, 0, 0, 0, f, 0, 0, 0, 0, 61.0f / -59.0f, 120.0f / -59.0f, 0, 0, -1, 0};
    // The ortho projection loaded here must not survive, so toOGL has to load identity itself
    // rather than multiply onto what is there.
    disturbMatrices();
    CCamera camera;
    camera.toOGL();
    EXPECT_TRUE(matrixNear(readMatrix(GL_PROJECTION_MATRIX), matrixFromRows(expectedRows), 1e-5f));
    EXPECT_EQ(drainGLErrors(), "");
}

TEST_F(CCameraGL, ViewGoesOntoTheProjectionWithDirAsTheCentre) {
    struct Case {
        const char* what;
        std::function<void(CCamera&)> setUp;
        double fov, aspect, zNear, zFar;
        double lookAt[9];
    };
    const std::vector<Case> cases = {
        {"fresh camera", [](CCamera&) {}, 45, 1.3, 1, 60, {0, 0, 0, 0, 0, -1, 0, 1, 0}},
        {"placed off the origin: centre is dir, not pos + dir",
         [](CCamera& c) { c.Place(CPoint(100, 0, 100, 1), CPoint(0, 0, 0, 1), CPoint(0, 1, 0, 1)); },
         45,
         1.3,
         1,
         60,
         {100, 0, 100, -100, 0, -100, 0, 1, 0}},
        {"own projection settings",
         [](CCamera& c) {
             c.SetFov(60);
             c.SetAspect(2);
             c.SetFar(0.5f, 300);
         },
         60,
         2,
         0.5,
         300,
         {0, 0, 0, 0, 0, -1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        CCamera camera;
        c.setUp(camera);
        const CMatrix expected = gluProjection(c.fov, c.aspect, c.zNear, c.zFar, c.lookAt);

        // The model-view is read after disturbing the matrices so that the checks below can show
        // toOGL leaves it alone and ends with the projection stack selected.
        disturbMatrices();
        const CMatrix modelView = readMatrix(GL_MODELVIEW_MATRIX);
        camera.toOGL();
        EXPECT_TRUE(matrixNear(readMatrix(GL_PROJECTION_MATRIX), expected, 1e-5f)) << c.what;
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_PROJECTION) << c.what;
        EXPECT_TRUE(matrixNear(readMatrix(GL_MODELVIEW_MATRIX), modelView, 0)) << c.what;
        EXPECT_EQ(drainGLErrors(), "") << c.what;
    }
}

TEST_F(CCameraGL, InvalidCameraRecomputesAPlainCrossProductRight) {
    CCamera camera;
    camera.Place(CPoint(0, 0, 0, 1), CPoint(0, 0, -5, 1), CPoint(0, 2, 0, 1));
    camera.rotateY(90);
    EXPECT_TRUE(pointNear(camera.getRight(), CPoint(0, 0, -1, 1))) << "rotateY leaves a unit right";
    camera.SetFov(60);
    camera.toOGL();
    // SetFov cleared valid, so toOGL rebuilds right as dir (-5,0,0) crossed with up (0,2,0), which
    // is (0,0,-10), and sets valid back to 1.
    EXPECT_TRUE(pointNear(camera.getRight(), CPoint(0, 0, -10, 1))) << "dir ^ up, not normalised";
    EXPECT_EQ(camera.valid, 1);
}
