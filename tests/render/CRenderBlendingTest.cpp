/*
 * Tests CRender's blending table. evalBlending maps exact factor names to OpenGL blend constants,
 * addBlending appends a named source and destination pair, getBlending finds a record's index by
 * name, and blendFunc applies a record to the OpenGL state. The windowed tests use the RenderTest
 * fixture, read the factors back with glGetIntegerv and check drawn pixels.
 */
#include "RenderTest.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

struct BlendState {
    GLint src;
    GLint dst;
};

BlendState currentBlend() {
    // Starts at -1 so that a query that writes nothing stays visible as a mismatch.
    BlendState state = {-1, -1};
    glGetIntegerv(GL_BLEND_SRC, &state.src);
    glGetIntegerv(GL_BLEND_DST, &state.dst);
    return state;
}

}  // namespace

TEST(CRenderBlendingTable, FactorNamesAreExactAndCaseSensitive) {
    struct Case {
        const char* name;
        unsigned factor;
    };
    // Only exact spellings map to a factor; lowercase, mixed case, empty, a trailing space or a
    // GL_ prefix all evaluate to GL_ZERO.
    const Case cases[] = {
        {"ZERO", GL_ZERO},
        {"ONE", GL_ONE},
        {"SRC_COLOR", GL_SRC_COLOR},
        {"ONE_MINUS_SRC_COLOR", GL_ONE_MINUS_SRC_COLOR},
        {"DST_COLOR", GL_DST_COLOR},
        {"ONE_MINUS_DST_COLOR", GL_ONE_MINUS_DST_COLOR},
        {"SRC_ALPHA", GL_SRC_ALPHA},
        {"ONE_MINUS_SRC_ALPHA", GL_ONE_MINUS_SRC_ALPHA},
        {"DST_ALPHA", GL_DST_ALPHA},
        {"ONE_MINUS_DST_ALPHA", GL_ONE_MINUS_DST_ALPHA},
        {"SRC_ALPHA_SATURATE", GL_SRC_ALPHA_SATURATE},
        {"src_alpha", GL_ZERO},
        {"One", GL_ZERO},
        {"", GL_ZERO},
        {"ONE ", GL_ZERO},
        {"GL_ONE", GL_ZERO},
    };
    CRender render;
    for (const Case& c : cases) EXPECT_EQ(render.evalBlending(c.name), c.factor) << '"' << c.name << '"';
}

TEST(CRenderBlendingTable, LookupFindsTheFirstOfEqualNamesAndFallsBackToZero) {
    CRender render;
    // Index 0 is returned both for the first record and for a name that is absent, so 0 alone does
    // not prove a match.
    EXPECT_EQ(render.getBlending("anything"), 0) << "an empty table still answers 0";
    render.addBlending("add", "SRC_ALPHA", "ONE");
    render.addBlending("mul", "DST_COLOR", "ZERO");
    // The second "mul" is still stored, but lookup returns the first one, at index 1.
    render.addBlending("mul", "ONE", "ONE");
    // Lowercase factor names evaluate to GL_ZERO, as blendings[3] shows below.
    render.addBlending("lower", "src_alpha", "one");
    ASSERT_EQ(render.blendings.size(), 4u);
    EXPECT_EQ(render.getBlending("add"), 0);
    EXPECT_EQ(render.getBlending("mul"), 1);
    EXPECT_EQ(render.getBlending("lower"), 3);
    // Lookup is case sensitive, so "Add" falls back to 0.
    EXPECT_EQ(render.getBlending("Add"), 0);
    EXPECT_EQ(render.getBlending("none"), 0);
    EXPECT_EQ(render.blendings[0].getSrc(), static_cast<unsigned>(GL_SRC_ALPHA));
    EXPECT_EQ(render.blendings[0].getDst(), static_cast<unsigned>(GL_ONE));
    EXPECT_EQ(render.blendings[3].getSrc(), static_cast<unsigned>(GL_ZERO));
    EXPECT_EQ(render.blendings[3].getDst(), static_cast<unsigned>(GL_ZERO));
    EXPECT_EQ(render.blendings[2].getName(), "mul");
}

using BlendingInWindow = RenderTest;

TEST_F(BlendingInWindow, BlendFuncAppliesTheRecordAndIgnoresIndicesOutsideTheTable) {
    render.addBlending("add", "SRC_ALPHA", "ONE");
    render.addBlending("invert", "ONE_MINUS_DST_COLOR", "ZERO");
    render.blendFunc(static_cast<unsigned>(render.getBlending("add")));
    EXPECT_EQ(currentBlend().src, GL_SRC_ALPHA);
    EXPECT_EQ(currentBlend().dst, GL_ONE);
    // Index 1 is the "invert" record.
    render.blendFunc(1);
    EXPECT_EQ(currentBlend().src, GL_ONE_MINUS_DST_COLOR);
    EXPECT_EQ(currentBlend().dst, GL_ZERO);
    // Indices at or past the table size, including -1 wrapped to the largest unsigned, leave the
    // previous factors in place and raise no OpenGL error.
    for (unsigned outside : {2u, 1000u, static_cast<unsigned>(-1)}) {
        render.blendFunc(outside);
        EXPECT_EQ(currentBlend().src, GL_ONE_MINUS_DST_COLOR) << outside;
        EXPECT_EQ(currentBlend().dst, GL_ZERO) << outside;
    }
    EXPECT_EQ(drainGLErrors(), "");
}

TEST_F(BlendingInWindow, AdditiveModeAddsRedOverGreen) {
    render.addBlending("add", "SRC_ALPHA", "ONE");
    glClearColor(0, 1, 0, 1);
    render.clear(GL_COLOR_BUFFER_BIT);
    render.enableBlend();
    // With SRC_ALPHA, ONE, an opaque red source adds 1 * red onto the green buffer, giving yellow.
    render.blendFunc(0);
    render.setColor(1, 0, 0, 1);
    drawFlatQuad(-320, -240, 320, 240);
    render.disableBlend();
    EXPECT_TRUE(regionNear(0, 0, windowWidth, windowHeight, {255, 255, 0, 255}));
}
