#include "CDemo.h"
#include "DemoFolder.h"
#include "GLContext.h"
#include "TestDemo.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

// White at alpha 0.5 added over black, and added twice.
const Rgba bar = {128, 128, 128, 255};
const Rgba barTwice = {255, 255, 255, 255};

// In a 640 x 480 window the bar runs along row 240 - 176 from column 320 - 270.
const int barRow = 64;
const int barStart = 50;

struct LoadedDemo {
    explicit LoadedDemo(const DemoFolder& folder) : entered(folder), demo(-1, -1, testDemoOptions()) {}
    DemoFolderEntered entered;
    CDemo demo;
};

// The software renderer copies the back buffer on a swap and leaves it as it was, so
// the picture just presented can still be read from it.
Rgba presented(int x, int y) {
    glReadBuffer(GL_BACK);
    return readPixel(x, y);
}

std::string scriptWithResources(int count) {
    std::string resources;
    for (int i = 0; i < count; ++i) resources += "<r type=\"empty\" id=\"r" + std::to_string(i) + "\"/>";
    return R"(<script><config><param name="song" value="song.wav"/></config><resources>)" + resources +
           "</resources><timeline/></script>";
}

TEST(LoaderPicture, PictureAtItsOwnSizeAndFullBar) {
    struct Case {
        const char* name;
        bool pictureFile;
        Rgba centre;
    };
    // A picture that failed to load leaves only the bar: nothing is bound in its place.
    const Case cases[] = {{"Picture", true, red}, {"NoPicture", false, black}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DemoFolder folder;
        folder.writeSong("song.wav", 1.0);
        folder.writeScript(scriptWithResources(2));
        if (c.pictureFile) folder.writeTga("data/loader.tga", 64, 32, 255, 0, 0);
        LoadedDemo loaded(folder);
        ASSERT_EQ(loaded.demo.loadScript("data/script.xml"), 0);
        EXPECT_EQ(loaded.demo.loaderTexture >= 0, c.pictureFile);
        EXPECT_EQ(drainGLErrors(), "");
        // The bar's additive blend function stays set for the effects that follow.
        GLint blendSource = 0;
        GLint blendDestination = 0;
        glGetIntegerv(GL_BLEND_SRC, &blendSource);
        glGetIntegerv(GL_BLEND_DST, &blendDestination);
        EXPECT_EQ(blendSource, GL_SRC_ALPHA);
        EXPECT_EQ(blendDestination, GL_ONE);

        struct Probe {
            int x, y;
            Rgba expected;
        };
        const Probe probes[] = {
            {320, 240, c.centre},
            {320 + 28, 240 + 12, c.centre},
            {320 - 28, 240 - 12, c.centre},
            {320 + 36, 240, black},
            {320, 240 + 20, black},
            // Two elements draw the bar twice without clearing: to half, then full.
            {barStart + 5, barRow, barTwice},
            {barStart + 265, barRow, barTwice},
            {barStart + 275, barRow, bar},
            {barStart + 535, barRow, bar},
            {barStart - 5, barRow, black},
            {barStart + 545, barRow, black},
            {320, barRow + 10, black},
        };
        for (const Probe& probe : probes) {
            const Rgba pixel = presented(probe.x, probe.y);
            EXPECT_TRUE(pixelNear(pixel, probe.expected))
                << "at (" << probe.x << ", " << probe.y << "): " << describe(pixel);
        }
    }
}

TEST(LoaderPicture, BarLengthFollowsProgress) {
    DemoFolder folder;
    folder.writeSong("song.wav", 1.0);
    folder.writeScript(scriptWithResources(0));
    LoadedDemo loaded(folder);
    CDemo& demo = loaded.demo;
    ASSERT_EQ(demo.loadScript("data/script.xml"), 0);

    struct Case {
        unsigned done, count;
        int lastLit;  // last column of the bar
    };
    const Case cases[] = {{1, 4, barStart + 135}, {1, 2, barStart + 270}, {3, 4, barStart + 405}};
    for (const Case& c : cases) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        demo.resourcesDone = c.done;
        demo.resourceCount = c.count;
        demo.timelineDone = 0;
        demo.timelineCount = 1;
        demo.loader();
        EXPECT_TRUE(pixelNear(presented(c.lastLit - 3, barRow), bar)) << c.done << "/" << c.count;
        EXPECT_TRUE(pixelNear(presented(c.lastLit + 3, barRow), black)) << c.done << "/" << c.count;
    }
}

}  // namespace
