#include "CaptureOptions.h"
#include "CaptureRange.h"
#include "ProgressDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

FrameRate rateOf(const char* text) {
    FrameRate rate;
    EXPECT_TRUE(parseFrameRate(text, rate)) << text;
    return rate;
}

// Every frame whose time is before the end, none at or after it, and the sound of n
// frames as many samples as n / fps seconds holds, rounded once, not per frame.
TEST(CaptureRange, FramesAndSamplesFollowTheExactFraction) {
    struct Case {
        const char* rate;
        double from;
        double end;
        int64_t frames;
        int64_t samplesOfAllFrames;
    };
    const Case cases[] = {
        {"30", 0, 2, 60, 88200},
        {"30", 0.5, 1.5, 30, 44100},
        {"30", 0, 2.01, 61, 89670},
        {"30000/1001", 0, 2, 60, 88288},          // 60 x 1001/30000 s = 2.002 s
        {"60000/1001", 0, 600, 35965, 26460709},  // frame 35964 at 599.9994 s
        {"24", 1.25, 1.25, 0, 0},
        {"24", 2, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const CaptureRange range = makeCaptureRange(c.from, c.end, rateOf(c.rate), 44100);
        EXPECT_EQ(range.frames, c.frames) << c.rate << " from " << c.from << " to " << c.end;
        EXPECT_EQ(range.sampleAt(range.frames) - range.sampleAt(0), c.samplesOfAllFrames) << c.rate;
        if (range.frames > 0) {
            EXPECT_LT(range.frameTime(range.frames - 1), c.end);
            EXPECT_GE(range.frameTime(range.frames), c.end);
        }
    }
}

// Over a long demo at 59.94 fps each frame's sound is 735 or 736 samples, never drifting
// from the frame's own time by half a sample or more.
TEST(CaptureRange, SoundOfEachFrameStaysOnItsTime) {
    const CaptureRange range = makeCaptureRange(3.5, 600, rateOf("60000/1001"), 44100);
    for (int64_t frame = 0; frame < range.frames; frame += 997) {
        const double exact = range.frameTime(frame) * 44100;
        EXPECT_LE(std::abs(double(range.sampleAt(frame)) - exact), 0.5) << "frame " << frame;
        const int64_t length = range.sampleAt(frame + 1) - range.sampleAt(frame);
        EXPECT_TRUE(length == 735 || length == 736) << "frame " << frame << " has " << length << " samples";
    }
}

TEST(CaptureOptions, FrameSizes) {
    struct Case {
        const char* text;
        bool valid;
        int width;
        int height;
    };
    const Case cases[] = {
        {"1920x1080", true, 1920, 1080}, {"640X480", true, 640, 480},
        {"3840*2160", true, 3840, 2160}, {"1x1", true, 1, 1},
        {"3841x2160", false, 0, 0},      {"3840x2161", false, 0, 0},
        {"0x480", false, 0, 0},          {"640", false, 0, 0},
        {"640x", false, 0, 0},           {"-640x480", false, 0, 0},
        {"640x480x3", false, 0, 0},      {"6.5x4", false, 0, 0},
    };
    for (const Case& c : cases) {
        int width = 0;
        int height = 0;
        EXPECT_EQ(parseFrameSize(c.text, width, height), c.valid) << c.text;
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
    }
}

TEST(ProgressDisplay, Texts) {
    EXPECT_EQ(clockText(0), "0:00");
    EXPECT_EQ(clockText(65.4), "1:05");
    EXPECT_EQ(clockText(3725), "1:02:05");
    EXPECT_EQ(clockText(-1), "--:--");
    EXPECT_EQ(sizeText(532), "532 bytes");
    EXPECT_EQ(sizeText(12500), "12.5 KB");
    EXPECT_EQ(sizeText(3400000), "3.4 MB");
    EXPECT_EQ(progressText(30, 120, 2, 0), "30/120 frames (25%), 15.0 fps, 0:02 elapsed, 0:06 left");
    EXPECT_EQ(progressText(0, 120, 0, 4), "[----] 0/120 frames (0%), 0.0 fps, 0:00 elapsed, --:-- left");
    EXPECT_EQ(progressText(120, 120, 8, 4), "[####] 120/120 frames (100%), 15.0 fps, 0:08 elapsed, 0:00 left");
}

// On a terminal the bar is redrawn in place and its line ended at the close; elsewhere
// nothing but whole lines is written, and none for a capture quicker than a line's interval.
TEST(ProgressDisplay, BarOnATerminalLinesElsewhere) {
    std::ostringstream terminal;
    ProgressDisplay bar(terminal, true, 3);
    for (int64_t frame = 1; frame <= 3; ++frame) bar.frameDone(frame);
    bar.close();
    const std::string shown = terminal.str();
    EXPECT_EQ(shown.front(), '\r');
    EXPECT_NE(shown.find("3/3 frames (100%)"), std::string::npos) << shown;
    EXPECT_EQ(shown.back(), '\n');
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1);

    std::ostringstream log;
    ProgressDisplay lines(log, false, 3);
    for (int64_t frame = 1; frame <= 3; ++frame) lines.frameDone(frame);
    lines.close();
    EXPECT_EQ(log.str(), "");
}

}  // namespace
