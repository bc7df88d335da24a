#include "CDemo.h"
#include "DemoFolder.h"
#include "FramePresenter.h"
#include "GLContext.h"
#include "TestDemo.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The frames of song times `times`, drawn one after another from a song started at the
// first of them.
std::vector<FramePixels> drawFrames(CDemo& demo, const std::vector<float>& times) {
    std::vector<FramePixels> frames;
    demo.startSongAt(times.front());
    for (float time : times) {
        demo.renderFrame(time);
        frames.emplace_back();
        readFrame(demo.render, frames.back());
    }
    return frames;
}

// The sample demo's data in a scratch folder, so its log goes there.
void copySampleDemo(const DemoFolder& folder) {
    fs::copy(fs::path(QUORVANE_SAMPLE_DEMO) / "data", fs::path(folder.path()) / "data",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// A demo loaded again in one process, started at t, draws what a newly made demo draws
// from t: nothing of the first load (per-type state, the random sequence, textures)
// leaks into the second. The sample demo has flip-books, patterns, snow, filters and
// scenes, every kind of state that builds up over frames.
TEST(ResetContract, ReloadedDemoDrawsWhatANewDemoDraws) {
    DemoFolder folder;
    copySampleDemo(folder);
    DemoFolderEntered entered(folder);
    const std::vector<float> times = {40.0f, 40.04f, 40.08f, 40.12f, 52.5f, 52.54f, 63.0f, 63.04f};

    std::vector<FramePixels> reloaded;
    {
        CDemo demo(-1, -1, testDemoOptions());
        ASSERT_EQ(demo.loadScript("data/script.xml"), 0);
        // A first run elsewhere in the song, so that every kind of state has moved on.
        drawFrames(demo, {1.0f, 12.0f, 30.5f, 41.0f, 53.0f, 60.0f});
        demo.unload();
        ASSERT_EQ(demo.loadScript("data/script.xml"), 0);
        reloaded = drawFrames(demo, times);
    }
    std::vector<FramePixels> fresh;
    {
        CDemo demo(-1, -1, testDemoOptions());
        ASSERT_EQ(demo.loadScript("data/script.xml"), 0);
        fresh = drawFrames(demo, times);
    }
    ASSERT_EQ(reloaded.size(), fresh.size());
    for (size_t i = 0; i < times.size(); ++i) {
        EXPECT_TRUE(reloaded[i].rgba == fresh[i].rgba) << "frame at t=" << times[i] << " differs";
    }
}

// A script whose song does not load, read after one whose song did, fails as in a new
// process: the song of the last load does not play in its place.
TEST(ResetContract, AReloadWhoseSongDoesNotLoadDoesNotPlayTheLastOne) {
    DemoFolder folder;
    folder.writeSong("data/song.wav", 1.0);
    const auto scriptWithSong = [](const std::string& song) {
        return "<script><config><param name=\"song\" value=\"" + song + "\"/></config><resources/><timeline/></script>";
    };
    DemoFolderEntered entered(folder);
    CDemo demo(-1, -1, testDemoOptions());
    folder.writeScript(scriptWithSong("data/song.wav"));
    ASSERT_EQ(demo.loadScript("data/script.xml"), 0);
    demo.unload();

    folder.writeScript(scriptWithSong("data/missing.wav"));
    EXPECT_EQ(demo.loadScript("data/script.xml"), -1);
    EXPECT_FALSE(demo.music.isLoaded());
    demo.unload();
    folder.writeScript(scriptWithSong("data/song.wav"));
    EXPECT_EQ(demo.loadScript("data/script.xml"), 0) << "the same song loads again";
}

// Unloading gives every OpenGL texture back, and the next load makes its own again.
TEST(ResetContract, UnloadReleasesEveryTextureTheLoadMade) {
    DemoFolder folder;
    copySampleDemo(folder);
    DemoFolderEntered entered(folder);
    CDemo demo(-1, -1, testDemoOptions());
    ASSERT_EQ(demo.loadScript("data/script.xml"), 0);
    std::set<unsigned> made;
    for (const CTexture& texture : demo.render.textures) made.insert(texture.texId);
    ASSERT_GT(made.size(), 10u);

    demo.unload();
    EXPECT_TRUE(demo.resources.empty());
    EXPECT_TRUE(demo.effects.empty());
    EXPECT_TRUE(demo.render.textures.empty());
    EXPECT_TRUE(demo.render.blendings.empty());
    for (unsigned texId : made) EXPECT_FALSE(glIsTexture(texId)) << "texture " << texId << " still alive";

    ASSERT_EQ(demo.loadScript("data/script.xml"), 0);
    EXPECT_EQ(demo.render.textures.size(), made.size());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Offscreen, the frame has the size asked for, larger than the X screen, and every part
// that depends on the size sees it: the flat projection centres a picture in it and the
// frame captures cover all of it.
TEST(Offscreen, EffectsDrawAsInAWindowOfTheOffscreenSize) {
    DemoFolder folder;
    folder.writeSong("data/song.wav", 1.0);
    folder.writeTga("data/square.tga", 100, 100, 0, 0, 255);
    folder.writeScript(R"(<script><config><param name="song" value="data/song.wav"/></config>)"
                       R"(<globals><blendings><b name="over" src="SRC_ALPHA" dst="ONE_MINUS_SRC_ALPHA"/></blendings>)"
                       R"(</globals><resources>)"
                       R"(<r type="colorplane" id="red" g="0" b="0" blending="over"/>)"
                       R"(<r type="image" id="square" src="data/square.tga" blending="over"/>)"
                       R"(<r type="motionblur" id="trail"/>)"
                       R"(</resources><timeline>)"
                       R"(<e resource="red" layer="0"/><e resource="square" layer="1"/>)"
                       R"(</timeline></script>)");
    DemoFolderEntered entered(folder);
    DemoOptions options = testDemoOptions();
    options.hiddenWindow = true;
    options.offscreen = true;
    options.offscreenWidth = 3840;
    options.offscreenHeight = 2160;
    CDemo demo(-1, -1, options);
    ASSERT_EQ(demo.loadScript("data/script.xml"), 0);
    EXPECT_EQ(demo.render.getWidth(), 3840);
    EXPECT_EQ(demo.render.getHeight(), 2160);

    demo.startSongAt(0.5);
    demo.renderFrame(0.5f);
    FramePixels frame;
    readFrame(demo.render, frame);
    ASSERT_EQ(frame.width, 3840);
    ASSERT_EQ(frame.height, 2160);
    const auto pixel = [&](int x, int y) {
        const unsigned char* p = &frame.rgba[(static_cast<size_t>(y) * frame.width + x) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    const Rgba red = {255, 0, 0, 255};
    const Rgba blue = {0, 0, 255, 255};
    EXPECT_TRUE(pixelNear(pixel(0, 0), red)) << describe(pixel(0, 0));
    EXPECT_TRUE(pixelNear(pixel(3839, 2159), red)) << describe(pixel(3839, 2159));
    EXPECT_TRUE(pixelNear(pixel(1920, 1080), blue)) << describe(pixel(1920, 1080));
    EXPECT_TRUE(pixelNear(pixel(1920 + 45, 1080 - 45), blue));
    EXPECT_TRUE(pixelNear(pixel(1920 + 55, 1080), red));

    // The motion blur's frame capture covers the whole offscreen frame.
    bool sawCapture = false;
    for (const CTexture& texture : demo.render.textures) {
        if (!texture.path.empty()) continue;
        sawCapture = true;
        EXPECT_EQ(texture.width, 4096u);
        EXPECT_EQ(texture.height, 4096u);
    }
    EXPECT_TRUE(sawCapture);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
