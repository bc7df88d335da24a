/*
 * Creates each pattern resource from its keyword, loads it with one shared parameter list and
 * plays it once on a real context. It then checks that the play raised no GL errors, left both
 * matrix stacks at their depths, left blending, texturing and fog off, and gave back the current
 * colour set before it.
 */
#include "CResourceFactory.h"
#include "RenderTest.h"
#include "ScriptedResource.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct TypeCase {
    const char* keyword;
    const char* type;
    // The matrix stack selected after play.
    GLenum matrixMode;
};

// Only sotgpoints is expected to leave the projection stack selected; the loop selects modelview
// before each play, so that mode is what the play leaves behind.
const TypeCase typeCases[] = {
    {"psychowhitenoise", "CResourcePsychoWhiteNoise", GL_MODELVIEW},
    {"psychofire", "CResourcePsychoFire", GL_MODELVIEW},
    {"psychoplasma", "CResourcePsychoPlasma", GL_MODELVIEW},
    {"psychocircles", "CResourcePsychoCircles", GL_MODELVIEW},
    {"sotgpoints", "CResourceSotgPoints", GL_PROJECTION},
    {"particlesystemsnow", "CResourceParticleSystemSnow", GL_MODELVIEW},
};

}  // namespace

using PatternTypes = LoadedResourceTest;

TEST_F(PatternTypes, EachPlaysOnARealContextWithoutErrorsAndGivesBackItsState) {
    CResourceFactory factory;
    for (const TypeCase& c : typeCases) {
        std::unique_ptr<CResource> resource(factory.createInstance(c.keyword));
        ASSERT_EQ(resource->getType(), c.type);
        // Every type gets the same list, so each also receives names that only other types use.
        load(*resource, {{"num_x", "7"}, {"num_y", "5"}, {"radio", "0.05"}, {"num_particles", "50"}});
        glMatrixMode(GL_MODELVIEW);
        const float colour[4] = {0.25f, 0.5f, 0.75f, 1};
        render.setColor(colour[0], colour[1], colour[2], colour[3]);
        const GLint projectionDepth = integerState(GL_PROJECTION_STACK_DEPTH);
        const GLint modelViewDepth = integerState(GL_MODELVIEW_STACK_DEPTH);
        // Errors are drained before the play, so any reported after it come from the play.
        ASSERT_EQ(drainGLErrors(), "");

        resource->setAlpha(0.5f);
        resource->play(3.5f);

        EXPECT_EQ(drainGLErrors(), "") << c.keyword;
        EXPECT_EQ(integerState(GL_PROJECTION_STACK_DEPTH), projectionDepth) << c.keyword;
        EXPECT_EQ(integerState(GL_MODELVIEW_STACK_DEPTH), modelViewDepth) << c.keyword;
        EXPECT_EQ(integerState(GL_MATRIX_MODE), static_cast<GLint>(c.matrixMode)) << c.keyword;
        EXPECT_FALSE(enabled(GL_BLEND)) << c.keyword;
        EXPECT_FALSE(enabled(GL_TEXTURE_2D)) << c.keyword;
        EXPECT_FALSE(enabled(GL_FOG)) << c.keyword;
        float current[4] = {};
        // The current colour must come back as set before the play, channel by channel.
        render.getCurrentColor(current);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(current[i], colour[i]) << c.keyword << " channel " << i;
        // deInit runs before the next keyword; the unique_ptr frees the resource at the end of
        // each pass.
        resource->deInit();
    }
}
