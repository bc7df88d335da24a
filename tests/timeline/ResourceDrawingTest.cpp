/*
 * Checks the GL state a resource leaves behind. The factory's "empty" resource and an unknown
 * keyword, played at half alpha, must turn the whole frame black while depth and GL errors stay as
 * they were, whatever blend and colour state was left set. Custom blending must change the blend
 * function only when the customBlending flag is on and the index names a registered mode. The
 * fixture gives each test a GL context and a CRender.
 */
#include "CRender.h"
#include "CResourceFactory.h"
#include "GLContext.h"
#include "RecordingResource.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Members are built in declaration order, so the GL context exists before render is constructed.
class ResourceDrawing : public ::testing::Test {
protected:
    GLContext context;
    CRender render;
    // A failed context stops the test here and reports the context's own reason.
    void SetUp() override { ASSERT_TRUE(context.ok()) << context.failure(); }
};

// Reads one window depth value at (x, y), with the origin at the bottom left. The starting value
// of -1 lies outside the [0, 1] depth range, so a read that wrote nothing stands out.
float depthAt(int x, int y) {
    float depth = -1.0f;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

}  // namespace

TEST_F(ResourceDrawing, EmptyAndGenericPlayedAtHalfAlphaClearTheWholeFrameToBlack) {
    CResourceFactory factory;
    for (const char* keyword : {"empty", "no such type"}) {
        // A white frame, a depth of 0.5, and drawing state that must play no part.
        glClearColor(1, 1, 1, 1);
        // The 0.5 depth lets the check below tell whether playing cleared depth as well as colour.
        glClearDepth(0.5);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The clear values are set back to black and 1.0 after the white clear. The expected
        // result is black colour with depth still at 0.5, so playing is expected to clear colour
        // only.
        glClearColor(0, 0, 0, 0);
        glClearDepth(1.0);
        // Additive blending and a red current colour would tint anything drawn, so an exact black
        // result with zero tolerance shows that play ignores them.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glColor4f(1, 0, 0, 1);

        // The pointer is used without a null check, so createInstance must return a resource for
        // both keywords.
        std::unique_ptr<CResource> resource(factory.createInstance(keyword));
        resource->setRenderer(&render);
        resource->setAlpha(0.5f);
        resource->play(1.0f);

        EXPECT_TRUE(regionNear(0, 0, context.width(), context.height(), {0, 0, 0, 0}, 0))
            << keyword << ": centre pixel is " << describe(readPixel(context.width() / 2, context.height() / 2));
        EXPECT_NEAR(depthAt(context.width() / 2, context.height() / 2), 0.5f, 0.01f) << keyword << ": depth untouched";
        EXPECT_EQ(drainGLErrors(), "") << keyword;
    }
}

TEST_F(ResourceDrawing, CustomBlendingAppliesOnlyWhenSwitchedOn) {
    // Registration order makes "add" the second mode.
    render.addBlending("normal", "SRC_ALPHA", "ONE_MINUS_SRC_ALPHA");
    render.addBlending("add", "SRC_ALPHA", "ONE");
    struct Case {
        const char* what;
        std::function<void(CResource&)> configure;
        GLint src;
        GLint dst;
    };
    const std::vector<Case> cases = {
        {"never switched on", [](CResource&) {}, GL_ONE, GL_ZERO},
        {"an index alone does not switch it on", [](CResource& r) { r.setCustomBlending(1); }, GL_ONE, GL_ZERO},
        {"switched on with the second mode",
         [this](CResource& r) {
             r.customBlending = true;
             r.setCustomBlending(render.getBlending("add"));
         },
         GL_SRC_ALPHA, GL_ONE},
        {"switched on, then off again",
         [this](CResource& r) {
             r.customBlending = true;
             r.setCustomBlending(render.getBlending("add"));
             // -1 turns custom blending off again, although the customBlending flag stays true.
             r.setCustomBlending(-1);
         },
         GL_ONE, GL_ZERO},
        {"an index outside the table leaves the blend function",
         [](CResource& r) {
             r.customBlending = true;
             // Index 7 lies past the two registered modes; the function stays unchanged and no GL
             // error is expected.
             r.setCustomBlending(7);
         },
         GL_ONE, GL_ZERO},
    };
    for (const Case& c : cases) {
        glDisable(GL_BLEND);
        // GL_ONE and GL_ZERO are the GL default and match neither registered mode, so an
        // "unchanged" result can be told apart from an applied one.
        glBlendFunc(GL_ONE, GL_ZERO);
        // A fresh resource for each case, so no flag or index carries over from the previous case.
        RecordingResource resource;
        resource.setRenderer(&render);
        c.configure(resource);
        resource.doCustomBlending();
        GLint src = -1, dst = -1;
        glGetIntegerv(GL_BLEND_SRC, &src);
        glGetIntegerv(GL_BLEND_DST, &dst);
        EXPECT_EQ(src, c.src) << c.what;
        EXPECT_EQ(dst, c.dst) << c.what;
        // Only the blend function may change; enabling blending is left to the caller.
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << c.what << ": blending itself is the caller's switch";
        EXPECT_EQ(drainGLErrors(), "") << c.what;
    }
}
