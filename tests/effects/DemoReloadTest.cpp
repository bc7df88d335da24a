#include "CResourceFactory.h"
#include "DemoContext.h"
#include "FrameReadback.h"
#include "KnownPicture.h"
#include "LoadedResource.h"
#include "RenderTest.h"
#include "ScratchDir.h"
#include "TgaFile.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// What a demo loaded again must not inherit from its earlier load: the state a type shares
// among its resources, and the frame captures its resources made.

namespace {

class DemoReload : public RenderTest {
protected:
    // A resource of the keyword's type made as the loader makes it, in the demo of `demo`;
    // it lives until the test ends.
    CResource& make(const char* keyword, DemoContext& demo, const Params& params) {
        made.push_back(CResourceFactory().createInstance(keyword));
        CResource& resource = *made.back();
        attachAsLoaded(resource, render, demo);
        for (const auto& [name, value] : params) resource.setParam(name, value);
        resource.init();
        return resource;
    }

    // The frame a resource draws over a known picture at song time 1: the left half
    // orange, the right half teal, blended over it as an effect without a mode of its own.
    std::vector<unsigned char> frameOf(CResource& resource) {
        paintHalves(windowWidth, windowHeight, {200, 100, 50, 255}, {10, 200, 90, 255});
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        resource.play(1.0f);
        return readFrame();
    }

    void TearDown() override {
        for (const std::unique_ptr<CResource>& resource : made) resource->deInit();
        RenderTest::TearDown();
    }

    std::vector<std::unique_ptr<CResource>> made;
};

std::string solidFrame(const char* name, const Rgba& colour) {
    const std::string path = processScratch().path(std::string("reload-") + name);
    writeTga(path, 16, 16, [colour](unsigned, unsigned) { return colour; });
    return path;
}

// For each type with state shared by its resources: a first resource plays and moves that
// state, so that a second one, the probe, draws otherwise than in a new demo. After the
// demo's context is reset, as a reload resets it, a new probe draws what it draws in a new
// demo.
TEST_F(DemoReload, TypeStateSharedByResourcesStartsAfreshAfterReset) {
    const Params flipBook = {
        {"frame", solidFrame("red.tga", red)}, {"frame", solidFrame("green.tga", green)}, {"stretch", "yes"}};
    const Params fourCells = {{"num_x", "4"}, {"num_y", "4"}, {"radio_x", "0"}, {"radio_y", "0"}};
    const Params twoCells = {{"num_x", "2"}, {"num_y", "2"}, {"radio_x", "0"}, {"radio_y", "0"}, {"clean", "yes"}};
    const struct {
        const char* keyword;
        Params first, probe;
    } cases[] = {
        // The switch time: the probe finds a switch already made at this time and stays on red.
        {"imagesequence", flipBook, flipBook},
        // The spacing: fixed by four cells, it shows the probe's two cells a quarter of the picture.
        {"distortripple", fourCells, twoCells},
        {"distortpolar", fourCells, twoCells},
        {"distortsine", fourCells, twoCells},
        // The read-back clock: the probe finds the window read at this time and draws its
        // empty buffer.
        {"filterhighpass", {}, {{"thres_r", "150"}, {"thres_g", "150"}, {"thres_b", "150"}}},
        {"filterlowpass", {}, {}},
        {"filterflipcolors", {}, {}},
        {"filtermidtone", {}, {}},
        {"filtermonotone", {}, {}},
        {"filterdithering", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        DemoContext newDemo;
        const std::vector<unsigned char> inNewDemo = frameOf(make(c.keyword, newDemo, c.probe));

        DemoContext demo;
        frameOf(make(c.keyword, demo, c.first));
        EXPECT_FALSE(frameOf(make(c.keyword, demo, c.probe)) == inNewDemo) << "the first resource changed nothing";

        demo.reset();
        EXPECT_TRUE(frameOf(make(c.keyword, demo, c.probe)) == inNewDemo);
    }
}

// Every type that copies the frame into a capture of its own gives the capture back at
// deInit, so a reload does not pile up window-sized textures.
TEST_F(DemoReload, CapturesAreFreedAtDeInit) {
    DemoContext demo;
    for (const char* keyword : {"radialblur", "radialblurimproved", "boxblur", "motionblur", "distortripple",
                                "distortpolar", "distortsine"}) {
        SCOPED_TRACE(keyword);
        const size_t before = render.textures.size();
        CResource& resource = make(keyword, demo, {});
        std::vector<unsigned> captures;
        for (size_t i = before; i < render.textures.size(); ++i) captures.push_back(render.textures[i].texId);
        ASSERT_EQ(captures.size(), 1u);
        EXPECT_TRUE(glIsTexture(captures[0]));
        resource.play(1.0f);
        resource.deInit();
        EXPECT_FALSE(glIsTexture(captures[0]));
        EXPECT_EQ(drainGLErrors(), "");
    }
}

}  // namespace
