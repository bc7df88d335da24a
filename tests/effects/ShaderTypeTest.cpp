/*
 * Runs the shader resource end to end: each test writes a format 2 demo folder with shader files
 * through ShaderDemo, loads it into a CDemo, renders one frame at a song time and reads pixels
 * back from the 640 x 480 window. The files must be written before load, and load must succeed
 * before frameAt or wholeFrame. Some tests also check the messages the loader prints, the GL state
 * left behind and what happens when a file fails to build.
 */
#include "CDemo.h"
#include "CResource.h"
#include "CResourceFactory.h"
#include "DemoFolder.h"
#include "GLContext.h"
#include "TestDemo.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A format 2 demo folder with a 5-second song, a black loader picture and shader files;
// `resources` and `timeline` are the inside of their sections, after a clearing "empty"
// resource played at layer 0.
class ShaderDemo {
public:
    // "2" is the default; the format 1 test passes "1" to check that the shader type is not known
    // there.
    explicit ShaderDemo(const std::string& format = "2") : format(format) {
        folder.writeSong("song.wav", 5.0);
        folder.writeTga("data/loader.tga", 4, 4, 0, 0, 0);
    }

    void writeShader(const std::string& path, const std::string& text) { folder.writeFile(path, text); }

    // Loads the script; false when the loader refused it.
    bool load(const std::string& resources, const std::string& timeline) {
        // The script sets 120 bpm and the song, and defines the blendings "over" (source alpha)
        // and "add" (one, one) that resources name.
        folder.writeScript(R"(<script><config><param name="format" value=")" + format +
                           R"("/><param name="bpm" value="120"/><param name="song" value="song.wav"/></config>)"
                           R"(<globals><blendings><b name="over" src="SRC_ALPHA" dst="ONE_MINUS_SRC_ALPHA"/>)"
                           R"(<b name="add" src="ONE" dst="ONE"/></blendings></globals>)"
                           R"(<resources><r type="empty" id="clear"/>)" +
                           resources + R"(</resources><timeline><e resource="clear" length="100"/>)" + timeline +
                           "</timeline></script>");
        // Each load makes a new entered folder and a new CDemo. Because demo is declared after
        // entered, it is destroyed before it.
        entered = std::make_unique<DemoFolderEntered>(folder);
        demo = std::make_unique<CDemo>(-1, -1, testDemoOptions());
        // loadScript returns 0 on success.
        return demo->loadScript("data/script.xml") == 0;
    }

    // The default pixel (320, 240) is the middle of the window.
    Rgba frameAt(float t, int x = 320, int y = 240) {
        demo->renderFrame(t);
        return readPixel(x, y);
    }

    std::vector<unsigned char> wholeFrame() {
        std::vector<unsigned char> bytes(640 * 480 * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Rows come back bottom row first, as GL reads them, 640 * 4 bytes each with no padding.
        glReadPixels(0, 0, 640, 480, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        return bytes;
    }

    std::string format;
    DemoFolder folder;
    std::unique_ptr<DemoFolderEntered> entered;
    std::unique_ptr<CDemo> demo;
};

// The declarations come before mainImage, which only assigns the given expression to fragColor.
std::string shaderWriting(const std::string& colourExpression, const std::string& declarations = "") {
    return declarations +
           "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n    fragColor = " + colourExpression + ";\n}\n";
}

TEST(ShaderType, AConstantColourGivesThoseExactPixels) {
    ShaderDemo demo;
    demo.writeShader("data/plain.frag", shaderWriting("vec4(0.2, 0.4, 0.6, 1.0)"));
    ASSERT_TRUE(demo.load(R"(<r type="shader" id="plain" src="data/plain.frag"/>)",
                          R"(<e resource="plain" length="10" layer="1"/>)"));
    demo.demo->renderFrame(1.0f);
    // 0.2, 0.4 and 0.6 times 255 give 51, 102 and 153, and every pixel must match with zero
    // tolerance.
    EXPECT_TRUE(regionNear(0, 0, 640, 480, {51, 102, 153, 255}, 0));
    EXPECT_EQ(drainGLErrors(), "");
}

TEST(ShaderType, FragCoordAndResolutionReadBackAtKnownPixels) {
    ShaderDemo demo;
    demo.writeShader("data/coords.frag", shaderWriting("vec4(fragCoord / iResolution.xy, iResolution.z, 1.0)"));
    ASSERT_TRUE(demo.load(R"(<r type="shader" id="coords" src="data/coords.frag"/>)",
                          R"(<e resource="coords" length="10" layer="1"/>)"));
    demo.demo->renderFrame(1.0f);
    for (auto [x, y] : {std::pair{0, 0}, {320, 240}, {639, 479}, {100, 400}}) {
        // Pixel centres lie at half-integers: x = 320 gives 320.5 / 640 * 255 = 127.7, rounded to
        // 128. The blue channel expects iResolution.z to be 1.0.
        const Rgba expected = {static_cast<int>((x + 0.5) / 640 * 255 + 0.5),
                               static_cast<int>((y + 0.5) / 480 * 255 + 0.5), 255, 255};
        EXPECT_TRUE(pixelNear(readPixel(x, y), expected, 1)) << x << "," << y << " " << describe(readPixel(x, y));
    }
}

TEST(ShaderType, TimesAndTheDeclaredParameterFollowTheClockAndTheModifier) {
    ShaderDemo demo;
    // speed comes from the effect, with a modifier; zoom from the resource element.
    demo.writeShader("data/times.frag", shaderWriting("vec4(iTime / 10.0, qvLocal / 10.0, speed / 10.0 + zoom, 1.0)",
                                                      "uniform float speed;\nuniform float zoom;\n"));
    ASSERT_TRUE(demo.load(R"(<r type="shader" id="times" src="data/times.frag" zoom="0.5"/>)",
                          R"(<e resource="times" start="1" length="10" layer="1">)"
                          R"(<p name="speed" value="1" modifier="1 + 2 * local"/></e>)"));
    // With the effect starting at 1 s, iTime is the song time and qvLocal is time since the start.
    // speed = 1 + 2 * local and zoom = 0.5. At 2 s: 0.2 → 51, 1 / 10 → 26, 3 / 10 + 0.5 = 0.8 →
    // 204. At 3.5 s blue would be 6 / 10 + 0.5 = 1.1, which clamps to 255.
    const struct {
        float t;
        Rgba shown;
    } frames[] = {
        {1.0f, {26, 0, 153, 255}},
        {2.0f, {51, 26, 204, 255}},
        {3.5f, {89, 64, 255, 255}},
    };
    for (const auto& frame : frames) {
        const Rgba centre = demo.frameAt(frame.t);
        EXPECT_TRUE(pixelNear(centre, frame.shown, 1)) << frame.t << ": " << describe(centre);
    }
}

TEST(ShaderType, TheFadeMultipliesTheShadersAlphaInTheBlendingMode) {
    ShaderDemo demo;
    demo.writeShader("data/red.frag", shaderWriting("vec4(1.0, 0.0, 0.0, 1.0)"));
    ASSERT_TRUE(demo.load(R"(<r type="shader" id="red" src="data/red.frag" blending="over"/>)",
                          R"(<e resource="red" start="1" length="10" fadein="2" layer="1"/>)"));
    // A 2 s fade-in starting at 1 s is halfway at 2 s, so alpha is 0.5 and red over black is 255 *
    // 0.5 = 127.5, rounded to 128.
    EXPECT_TRUE(pixelNear(demo.frameAt(2.0f), {128, 0, 0, 255}, 1)) << describe(readPixel(320, 240));
}

TEST(ShaderType, BelowSeesExactlyTheLowerLayers) {
    ShaderDemo demo;
    // The shader swaps the frame's channels, so red below shows as blue.
    demo.writeShader("data/swap.frag", shaderWriting("texture(iChannel2, fragCoord / iResolution.xy).gbra"));
    demo.writeShader("data/half.frag",
                     shaderWriting("fragCoord.x < 320.0 ? vec4(1.0, 0.0, 0.0, 1.0) : vec4(0.0, 1.0, 0.0, 1.0)"));
    ASSERT_TRUE(demo.load(R"(<r type="shader" id="half" src="data/half.frag" blending="over"/>)"
                          R"(<r type="shader" id="swap" src="data/swap.frag" channel2="below" blending="over"/>)",
                          R"(<e resource="half" length="10" layer="1"/><e resource="swap" length="10" layer="2"/>)"));
    // Layer 1 is red where x < 320 and green elsewhere. Under .gbra, red (1,0,0,1) becomes blue
    // and green (0,1,0,1) becomes red. Column 319 is the last red one, and row 479 shows that the
    // lower layers cover the full height.
    EXPECT_TRUE(pixelNear(demo.frameAt(1.0f, 100, 100), {0, 0, 255, 255}, 0)) << describe(readPixel(100, 100));
    EXPECT_TRUE(pixelNear(readPixel(500, 100), {255, 0, 0, 255}, 0)) << describe(readPixel(500, 100));
    EXPECT_TRUE(pixelNear(readPixel(319, 479), {0, 0, 255, 255}, 0)) << describe(readPixel(319, 479));
}

TEST(ShaderType, PreviousAccumulatesOverFramesAndStartsAfreshAfterASeek) {
    ShaderDemo demo;
    demo.writeShader("data/grow.frag",
                     shaderWriting("texture(iChannel3, fragCoord / iResolution.xy) + vec4(0.1, 0.0, 0.0, 0.25)"));
    ASSERT_TRUE(demo.load(R"(<r type="shader" id="grow" src="data/grow.frag" channel3="previous"/>)",
                          R"(<e resource="grow" length="10" layer="1"/>)"));
    // The output's alpha grows too, so over black the red shows times the alpha.
    const int shown[] = {static_cast<int>(26 * 0.25 + 0.5), static_cast<int>(51 * 0.5 + 0.5),
                         static_cast<int>(77 * 0.75 + 0.5), 103};
    for (int frame = 0; frame < 4; ++frame) {
        // Frames are 1/60 s apart, so each one moves the time forward.
        const Rgba centre = demo.frameAt(1.0f + frame / 60.0f);
        EXPECT_NEAR(centre[0], shown[frame], 2) << "frame " << frame;
    }
    // Back to an earlier time: the first frame again.
    EXPECT_NEAR(demo.frameAt(0.5f)[0], shown[0], 2);
}

TEST(ShaderType, APictureChannelSamplesThePictureRepeatingAtItsEdges) {
    ShaderDemo demo;
    demo.folder.writeTga("data/green.tga", 8, 8, 0, 255, 0);
    demo.writeShader("data/picture.frag", shaderWriting("texture(iChannel0, fragCoord / iResolution.xy * 3.0 - 1.0)"
                                                        " + vec4(iChannelResolution[0].x / 255.0, 0.0, 0.0, 0.0)"));
    ASSERT_TRUE(demo.load(R"(<r type="shader" id="picture" src="data/picture.frag" channel0="data/green.tga"/>)",
                          R"(<e resource="picture" length="10" layer="1"/>)"));
    // The coordinates run from -1 to 2, so the picture repeats three times across.
    demo.demo->renderFrame(1.0f);
    // 8 texels wide: red 8/255; green everywhere, also where the coordinates leave 0 ... 1.
    EXPECT_TRUE(regionNear(0, 0, 640, 480, {8, 255, 0, 255}, 1)) << describe(readPixel(320, 240));
}

TEST(ShaderType, TheAudioChannelHoldsTheSongsSpectrumAndWaveform) {
    ShaderDemo demo;
    // The writer's 440 Hz tone: bin 20.4 of 2048 at 44.1 kHz.
    demo.writeShader(
        "data/audio.frag",
        shaderWriting("vec4(texelFetch(iChannel1, ivec2(20, 0), 0).x, texelFetch(iChannel1, ivec2(300, 0), "
                      "0).x, iChannelResolution[1].x / 1024.0, 1.0)"));
    ASSERT_TRUE(demo.load(R"(<r type="shader" id="audio" src="data/audio.frag" channel1="audio"/>)",
                          R"(<e resource="audio" length="10" layer="1"/>)"));
    const Rgba centre = demo.frameAt(2.0f);
    EXPECT_GT(centre[0], 200) << describe(centre);
    EXPECT_LT(centre[1], 60) << describe(centre);
    // 128 means the channel is 512 texels wide: 512 / 1024 * 255 = 127.5.
    EXPECT_NEAR(centre[2], 128, 1);
}

TEST(ShaderType, AFixedFunctionEffectAfterAShaderDrawsAsItDoesAlone) {
    const std::string picture = R"(<r type="image" id="picture" src="data/blue.tga" stretch="yes" blending="over"/>)";
    ShaderDemo alone;
    alone.folder.writeTga("data/blue.tga", 16, 16, 0, 0, 255, 128);
    ASSERT_TRUE(alone.load(picture, R"(<e resource="picture" length="10" layer="2"/>)"));
    alone.demo->renderFrame(1.0f);
    // The reference frame has the picture alone at layer 2, with nothing under it but the clearing
    // resource.
    const std::vector<unsigned char> expected = alone.wholeFrame();
    // The first demo is torn down, CDemo before its entered folder, before the second folder is
    // set up.
    alone.demo.reset();
    alone.entered.reset();

    ShaderDemo after;
    after.folder.writeTga("data/blue.tga", 16, 16, 0, 0, 255, 128);
    after.folder.writeTga("data/green.tga", 8, 8, 0, 255, 0);
    // Drawn without any effect on the picture (alpha 0 over), but with every channel bound.
    after.writeShader(
        "data/busy.frag",
        shaderWriting("vec4(texture(iChannel0, vec2(0.5)).rgb + texture(iChannel1, vec2(0.5)).rgb, 0.0)"));
    ASSERT_TRUE(
        after.load(picture + R"(<r type="shader" id="busy" src="data/busy.frag" channel0="data/green.tga")"
                             R"( channel1="audio" channel2="below" channel3="previous" blending="over"/>)",
                   R"(<e resource="busy" length="10" layer="1"/><e resource="picture" length="10" layer="2"/>)"));
    after.demo->renderFrame(1.0f);
    // The busy shader outputs alpha 0 with "over" blending, so it adds nothing; any byte that
    // differs comes from GL state it left behind.
    EXPECT_EQ(after.wholeFrame(), expected);
    // After the frame, no program, vertex array or draw framebuffer may stay bound, and unit 0
    // must be active. Unit 0's texture is not checked because the picture draws with it.
    GLint program = -1, unit = -1, texture = -1, vertexArray = -1, framebuffer = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_EQ(program, 0);
    EXPECT_EQ(unit, GL_TEXTURE0);
    EXPECT_EQ(vertexArray, 0);
    EXPECT_EQ(framebuffer, 0);
    // Units 1 to 3, which the channels used, must have no 2D texture and no sampler left bound.
    for (int i = 1; i < 4; ++i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        EXPECT_EQ(texture, 0) << "unit " << i;
        glGetIntegerv(GL_SAMPLER_BINDING, &texture);
        EXPECT_EQ(texture, 0) << "sampler of unit " << i;
    }
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(drainGLErrors(), "");
}

TEST(ShaderType, ABrokenShaderIsReportedAtItsLineAndDrawsNothing) {
    ShaderDemo demo;
    demo.writeShader("data/broken.frag",
                     "// a comment\nvoid mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
                     "    fragColor = vec4(undeclaredThing);\n}\n");
    testing::internal::CaptureStdout();
    const bool loaded = demo.load(R"(<r type="shader" id="broken" src="data/broken.frag"/>)",
                                  R"(<e resource="broken" length="10" layer="1"/>)");
    const std::string printed = testing::internal::GetCapturedStdout();
    // A shader that fails to build does not fail the script load.
    ASSERT_TRUE(loaded);
    EXPECT_NE(printed.find("data/broken.frag:3:"), std::string::npos) << printed;
    EXPECT_NE(printed.find(": error: "), std::string::npos) << printed;
    demo.demo->renderFrame(1.0f);
    // The failed resource draws nothing, leaving the window black.
    EXPECT_TRUE(regionNear(0, 0, 640, 480, black, 0));
    EXPECT_EQ(drainGLErrors(), "");
}

TEST(ShaderType, AReloadWithABrokenFileKeepsDrawingTheLastVersionThatBuilt) {
    ShaderDemo demo;
    demo.writeShader("data/live.frag", shaderWriting("vec4(0.0, 1.0, 0.0, 1.0)"));
    ASSERT_TRUE(demo.load(R"(<r type="shader" id="live" src="data/live.frag"/>)",
                          R"(<e resource="live" length="10" layer="1"/>)"));
    EXPECT_TRUE(pixelNear(demo.frameAt(1.0f), {0, 255, 0, 255}, 0));
    demo.writeShader("data/live.frag", shaderWriting("vec4(0.0, 1.0, 0.0, 1.0) +"));
    // The file is now broken, and the same CDemo is unloaded and then loads the script again; the
    // build messages printed to stdout are captured and dropped.
    demo.demo->unload();
    testing::internal::CaptureStdout();
    ASSERT_EQ(demo.demo->loadScript("data/script.xml"), 0);
    testing::internal::GetCapturedStdout();
    // The green version that built earlier keeps drawing.
    EXPECT_TRUE(pixelNear(demo.frameAt(1.0f), {0, 255, 0, 255}, 0));
    // The reload lists the failure in loadProblems, starting with the file name.
    ASSERT_FALSE(demo.demo->context.loadProblems.empty());
    EXPECT_NE(demo.demo->context.loadProblems[0].find("data/live.frag:"), std::string::npos);
}

TEST(ShaderType, InAFormat1ScriptShaderIsAnUnknownType) {
    // Without a script format the factory returns the generic resource; only with format 2 does it
    // build a shader resource.
    EXPECT_EQ(CResourceFactory().createInstance("shader")->getType(), "CResourceGeneric");
    EXPECT_EQ(CResourceFactory().createInstance("shader", ScriptFormat::Two)->getType(), "CResourceShader");
    ShaderDemo demo("1");
    demo.writeShader("data/plain.frag", shaderWriting("vec4(1.0)"));
    ASSERT_TRUE(demo.load(R"(<r type="shader" id="plain" src="data/plain.frag"/>)",
                          R"(<e resource="plain" length="10" layer="1"/>)"));
    // In format 1 no resource with that id exists, and the frame stays black.
    EXPECT_EQ(demo.demo->getResourceById("plain"), nullptr);
    EXPECT_TRUE(pixelNear(demo.frameAt(1.0f), black, 0));
}

}  // namespace
