#include "CDemo.h"
#include "DemoFolder.h"
#include "GLContext.h"
#include "TestDemo.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The number traced on the line after `label`, or -1 when the label is not in the log.
long countAfter(const std::vector<std::string>& lines, const std::string& label) {
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return line.find(label) != std::string::npos; });
    if (found == lines.end() || found + 1 == lines.end()) return -1;
    return std::stol(*(found + 1));
}

// The shipped demo, with the data its generator made at build time, loads without a single
// complaint and plays a frame in every section of the song without a GL error. Its own
// log.txt goes to a scratch copy so the generated folder stays as it was made.
TEST(SampleDemo, LoadsEverythingAndPlaysEverySectionWithoutGlErrors) {
    DemoFolder folder;
    fs::copy(fs::path(QUORVANE_SAMPLE_DEMO) / "data", fs::path(folder.path()) / "data",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    size_t resourcesMade = 0;
    size_t effectsMade = 0;
    {
        DemoFolderEntered entered(folder);
        CDemo demo(-1, -1, testDemoOptions());
        // Pictures and height maps that fail to load are reported on the standard output only.
        testing::internal::CaptureStdout();
        const int loaded = demo.loadScript("data/script.xml");
        const std::string printed = testing::internal::GetCapturedStdout();
        ASSERT_EQ(loaded, 0) << printed;
        for (const char* complaint : {"can't load", "Bad donut"}) {
            EXPECT_EQ(printed.find(complaint), std::string::npos) << printed;
        }
        resourcesMade = demo.resources.size();
        effectsMade = demo.effects.size();

        // One or more frames in each section: intro, credits, dots and the snare roll, the
        // greetings drop, every colour filter of the psycho part, the sunrise and the fade.
        const float times[] = {0.0f,  1.0f,  7.0f,  12.0f, 15.7f, 18.0f, 22.0f, 26.0f, 30.5f, 31.7f, 34.0f,
                               40.0f, 46.5f, 49.0f, 51.0f, 52.5f, 53.5f, 54.5f, 55.5f, 58.0f, 63.0f, 70.0f};
        for (float time : times) {
            demo.music.setManualTime(time);
            ASSERT_TRUE(demo.display()) << "t=" << time;
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "t=" << time;
        }
    }

    const std::vector<std::string> lines = folder.readLines("log.txt");
    struct Section {
        const char* name;
        long made;  // what the demo holds after loading, -1 when the section makes no objects
    };
    const Section sections[] = {
        {"config", -1}, {"resources", static_cast<long>(resourcesMade)}, {"timeline", static_cast<long>(effectsMade)}};
    for (const Section& section : sections) {
        SCOPED_TRACE(section.name);
        const std::string tag = std::string("<") + section.name + ">";
        const long nodes = countAfter(lines, tag + " node count");
        EXPECT_GT(nodes, 0);
        EXPECT_EQ(countAfter(lines, tag + " recognized count"), nodes);
        if (section.made >= 0) {
            EXPECT_EQ(section.made, nodes);
        }
    }
    for (const char* warning : {"NOT found", "GUARNIN", "ERROR", "Error"}) {
        for (const std::string& line : lines) {
            EXPECT_TRUE(line.find(warning) == std::string::npos) << "log: " << line;
        }
    }
}

// The sample in format 2 loads without a message, compiles every modifier, and its one-effect
// fade to black at the end runs from nothing to black: the sunrise shows at 62 s, nearly as
// bright at 64.5 s, and nothing is left at 73 s.
TEST(SampleDemo, Format2SampleCompilesEveryModifierAndFadesToBlack) {
    DemoFolder folder;
    fs::copy(fs::path(QUORVANE_SAMPLE_DEMO_FORMAT2) / "data", fs::path(folder.path()) / "data",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    DemoFolderEntered entered(folder);
    CDemo demo(-1, -1, testDemoOptions());
    testing::internal::CaptureStdout();
    const int loaded = demo.loadScript("data/script.xml");
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(loaded, 0) << printed;
    // The dot matrix prints its picture's rows; nothing else may be said.
    for (const char* complaint : {"script:", "can't load", "Bad donut"}) {
        EXPECT_EQ(printed.find(complaint), std::string::npos) << printed;
    }
    EXPECT_EQ(demo.scriptFormat, ScriptFormat::Two);

    auto brightness = [&](float t) {
        demo.renderFrame(t);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "t=" << t;
        // The sun sits low in the middle of the horizon picture.
        const Rgba sun = readPixel(demo.render.getWidth() / 2, demo.render.getHeight() / 4);
        return sun[0] + sun[1] + sun[2];
    };
    for (float t : {3.0f, 10.0f, 20.0f, 40.0f, 50.0f}) brightness(t);
    const int sunrise = brightness(62.0f);
    EXPECT_GT(sunrise, 300) << "the sunrise before the fade";
    // Half a second into the fade its plane is 1/16 opaque (format 1 would start it at 64/72).
    EXPECT_GT(brightness(64.5f), sunrise * 0.85) << "the fade starts from nothing";
    EXPECT_EQ(brightness(73.0f), 0) << "black after the fade";
}

}  // namespace
