/*
 * Checks CResource's base defaults and its custom-blending switch through RecordingResource, and
 * checks that CResourceFactory maps keywords to resource classes. Factory cases own each created
 * instance through unique_ptr and expect it to be non-null. Any keyword not matched exactly falls
 * back to CResourceGeneric. The keyword list follows the factory's search order so that every
 * branch is built once.
 */
#include "CResource.h"
#include "CResourceFactory.h"
#include "RecordingResource.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Every keyword the factory knows, in its search order.
const std::vector<std::string> factoryKeywords = {
    "empty",
    "colorplane",
    "image",
    "imagesequence",
    "boxblur",
    "distortpolar",
    "distortripple",
    "distortsine",
    "filterdithering",
    "filterflipcolors",
    "filterhighpass",
    "filterlowpass",
    "filtermidtone",
    "filtermonotone",
    "motionblur",
    "objectdotmatrix",
    "objectterrain",
    "particlesystemsnow",
    "psychocircles",
    "psychofire",
    "psychoplasma",
    "psychowhitenoise",
    "radialblur",
    "radialblurimproved",
    "scenetgforest",
    "scenetubebeginning",
    "scenetubegreetings",
    "sotgpoints",
};

}  // namespace

TEST(CResource, BaseDefaultsAndTypeText) {
    RecordingResource resource;
    EXPECT_EQ(resource.getId(), "");
    EXPECT_EQ(resource.getType(), "Generic Resource");
    EXPECT_EQ(resource.alpha, 1.0f);
    EXPECT_FALSE(resource.customBlending);
    EXPECT_EQ(resource.renderer, nullptr);
    EXPECT_EQ(resource.demo, nullptr);
}

// RecordingResource's setParam turns blending on with index 2 when given blending=2.
// setCustomBlending then turns it off for any negative value and keeps the old index (2). A
// non-negative value only replaces the index and never turns blending on, so -1 followed by 0 ends
// off with index 0.
TEST(CResource, CustomBlendingSwitchesOffButNeverOnBySetCustomBlending) {
    struct Case {
        const char* what;
        bool blendingParamFirst;
        std::vector<int> calls;
        bool on;
        unsigned index;
    };
    const std::vector<Case> cases = {
        {"-1 after a blending parameter switches off", true, {-1}, false, 2},
        {"3 alone does not switch on", false, {3}, false, 3},
        {"an index keeps it on and replaces the index", true, {5}, true, 5},
        {"off, then an index stays off", true, {-1, 0}, false, 0},
        {"any negative value switches off", true, {-7}, false, 2},
    };
    for (const Case& c : cases) {
        RecordingResource resource;
        if (c.blendingParamFirst) resource.setParam("blending", "2");
        for (int value : c.calls) resource.setCustomBlending(value);
        EXPECT_EQ(resource.customBlending, c.on) << c.what;
        EXPECT_EQ(resource.customBlendingIndex, c.index) << c.what;
    }
}

TEST(CResource, DeletingThroughTheBaseRunsTheTypesDestructor) {
    struct Watched : RecordingResource {
        explicit Watched(bool& destroyed) : destroyed(destroyed) {}
        ~Watched() override { destroyed = true; }
        bool& destroyed;
    };
    bool destroyed = false;
    // Deleting through a CResource pointer reaches Watched's destructor only if CResource's
    // destructor is virtual.
    CResource* resource = new Watched(destroyed);
    delete resource;
    EXPECT_TRUE(destroyed);
}

TEST(CResourceFactory, KeywordsAreComparedExactly) {
    struct Case {
        std::string keyword;
        const char* type;
    };
    // Matching is exact and case-sensitive: a capital letter, a trailing space or an empty keyword
    // all fall back to CResourceGeneric.
    const std::vector<Case> cases = {
        {"empty", "CResourceEmpty"}, {"Empty", "CResourceGeneric"},  {"EMPTY", "CResourceGeneric"},
        {"", "CResourceGeneric"},    {"empty ", "CResourceGeneric"}, {"nosuchtype", "CResourceGeneric"},
    };
    CResourceFactory factory;
    for (const Case& c : cases) {
        std::unique_ptr<CResource> resource(factory.createInstance(c.keyword));
        ASSERT_NE(resource, nullptr) << c.keyword;
        EXPECT_EQ(resource->getType(), c.type) << "keyword \"" << c.keyword << "\"";
    }
}

// Each instance must start with the base defaults and override getType, so none reports the base
// text.
TEST(CResourceFactory, EveryKeywordGivesAFreshResource) {
    CResourceFactory factory;
    for (const std::string& keyword : factoryKeywords) {
        std::unique_ptr<CResource> resource(factory.createInstance(keyword));
        ASSERT_NE(resource, nullptr) << keyword;
        EXPECT_EQ(resource->alpha, 1.0f) << keyword;
        EXPECT_FALSE(resource->customBlending) << keyword;
        EXPECT_EQ(resource->getId(), "") << keyword;
        EXPECT_EQ(resource->renderer, nullptr) << keyword;
        EXPECT_NE(resource->getType(), "Generic Resource") << keyword << " returns its class name";
    }
}

// The table names each type's class without making one; the name must be the one it returns.
TEST(CResourceFactory, DeclaredClassNameIsTheInstancesType) {
    // Each table entry is built through its create function, and its getType must equal the
    // className the table declares for it.
    for (const ResourceType& type : resourceTypes()) {
        EXPECT_EQ(type.create()->getType(), type.className) << type.keyword;
    }
}
