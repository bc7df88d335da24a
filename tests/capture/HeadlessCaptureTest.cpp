// A capture on a machine without a display draws in a headless context, and draws the
// same pixels as in a hidden window under X.
#include "PlayerProcess.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Moments across the whole sample demo: every section and most effect types.
const std::vector<std::string> sampleSpan = {"--fps", "1/6", "--from", "10", "--to", "70"};

// Runs a picture capture of the sample demo into folder, one picture every 6 seconds from 10 to
// 70. Without a display, DISPLAY is removed from the child's environment. The run may take up to
// 300 seconds.
PlayerRun captureSample(const std::string& folder, bool withDisplay) {
    std::vector<std::string> arguments = {"capture", QUORVANE_SAMPLE_DEMO, "--png", folder};
    arguments.insert(arguments.end(), sampleSpan.begin(), sampleSpan.end());
    PlayerProcess::Launch launch{arguments};
    if (!withDisplay) launch.unsetVariables = {"DISPLAY"};
    return runPlayer(launch, std::chrono::seconds(300));
}

}  // namespace

// Both runs write into sibling folders of one scratch folder, and each log line names the drawing
// path that run took.
TEST(HeadlessCapture, SampleDemoWithoutADisplayIsByteForByteTheCaptureUnderX) {
    ScratchDir scratch;
    const PlayerRun headless = captureSample(scratch.path("headless"), false);
    ASSERT_EQ(headless.status, 0) << headless.output;
    EXPECT_NE(headless.output.find("drawing headless with EGL"), std::string::npos) << headless.output;
    const PlayerRun windowed = captureSample(scratch.path("windowed"), true);
    ASSERT_EQ(windowed.status, 0) << windowed.output;
    EXPECT_NE(windowed.output.find("drawing in a hidden window on display"), std::string::npos) << windowed.output;

    int frames = 0;
    // Every file of the windowed run must exist in the headless folder with identical bytes; only
    // names starting with frame_ are counted as pictures.
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch.path("windowed"))) {
        const std::string name = entry.path().filename().string();
        ASSERT_TRUE(fs::exists(scratch.path("headless/" + name))) << name;
        EXPECT_TRUE(scratch.read("headless/" + name) == scratch.read("windowed/" + name)) << name << " differs";
        frames += name.rfind("frame_", 0) == 0;
    }
    // 60 seconds from 10 to 70 at one picture per 6 seconds gives 10 pictures.
    EXPECT_EQ(frames, 10);
}

// Plain playing and dev mode are both run with DISPLAY removed. Each must exit with status 1 and
// pass on the window error reported for a 640 x 480 window.
TEST(HeadlessCapture, PlayerAndDevelopmentModeStillNeedADisplayAndSaySo) {
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{QUORVANE_SAMPLE_DEMO}, std::vector<std::string>{"dev", QUORVANE_SAMPLE_DEMO}}) {
        PlayerProcess::Launch launch{command};
        launch.unsetVariables = {"DISPLAY"};
        const PlayerRun run = runPlayer(launch, std::chrono::seconds(60));
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("Window: can't open a 640 x 480 window: X11: The DISPLAY environment variable"),
                  std::string::npos)
            << run.output;
    }
}
