#include "CMusic.h"
#include "CSoundStream.h"
#include "PlaybackClock.h"
#include "SoundError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(SoundArithmetic, StartPositionsSeekToWholeSeconds)
{
    struct Case {
        float seconds;
        int64_t ms;
    };
    const Case cases[] = {
        {2.9f, 2000}, {0.5f, 0}, {12.7f, 12000}, {3.0f, 3000}, {0.0f, 0}, {-1.5f, 0}, {NAN, 0}, {1e30f, 1000000000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(startPositionMs(c.seconds), c.ms) << c.seconds;
    }
}

TEST(SoundArithmetic, MillisecondsSurviveTheTripThroughFrames)
{
    for (int rate : {8000, 22050, 44100, 48000, 96000}) {
        for (int64_t ms = 0; ms <= 3000; ms++) {
            ASSERT_EQ(framesToMs(msToFrames(ms, rate), rate), ms) << "rate " << rate;
        }
        EXPECT_EQ(msToFrames(2000, rate), 2 * rate) << "whole seconds land on exact frames";
        EXPECT_EQ(framesToMs(rate - 1, rate), 999) << "a position is truncated to the millisecond";
    }
}

TEST(SoundArithmetic, HeardFrameTrailsOneBufferAndNeverRunsMoreThanOneAhead)
{
    const int rate = 1000;
    const int buffer = 100;
    CallbackMark mark;
    mark.firstFrame = 5000;
    mark.timeNs = 2000000000;
    mark.valid = true;
    struct Case {
        int64_t sinceCallbackMs;
        int64_t heard;
    };
    const Case cases[] = {
        {-5, 4900},  // read before the callback's stamp: no interpolation backwards
        {0, 4900},   // the device is still playing the buffer before this one
        {40, 4940},  // between callbacks the clock runs at the rate
        {100, 5000}, // the next callback is due
        {1500, 5000}, // a stalled device holds the clock at one buffer's worth
    };
    for (const Case& c : cases) {
        EXPECT_EQ(heardFrameAt(mark, mark.timeNs + c.sinceCallbackMs * 1000000, rate, buffer), c.heard)
            << c.sinceCallbackMs << " ms after the callback";
    }
}

TEST(SoundArithmetic, FramesInLongSpansStayExact)
{
    const int64_t tenHoursNs = int64_t(10) * 3600 * 1000000000;
    EXPECT_EQ(framesIn(tenHoursNs, 192000), int64_t(10) * 3600 * 192000);
    EXPECT_EQ(framesIn(500000000, 44100), 22050);
}

TEST(SoundArithmetic, ErrorTextsAreTheTableOnes)
{
    struct Case {
        int code;
        std::string text;
    };
    const Case cases[] = {
        {0, "No errors"},
        {1, "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first."},
        {2, "This command failed because FSOUND_Init was not called"},
        {3, "Error initializing output device."},
        {6, "Soundcard does not support the features needed for this soundsystem (16bit stereo output)"},
        {9, "File not found"},
        {10, "Unknown file format"},
        {11, "Error loading file"},
        {12, "Not enough memory "},
        {14, "An invalid parameter was passed to this function"},
        {18, "Required Mediaplayer codec is not installed"},
        {19, "Unknown error"},
        {-1, "Unknown error"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(soundErrorText(c.code), c.text) << "code " << c.code;
    }
}
