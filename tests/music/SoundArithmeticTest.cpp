#include "CMusic.h"
#include "CSoundStream.h"
#include "PlaybackClock.h"
#include "SoundError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

TEST(SoundArithmetic, StartPositionsSeekToWholeSeconds) {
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

TEST(SoundArithmetic, MillisecondsSurviveTheTripThroughFrames) {
    for (int rate : {8000, 22050, 44100, 48000, 96000}) {
        for (int64_t ms = 0; ms <= 3000; ms++) {
            ASSERT_EQ(framesToMs(msToFrames(ms, rate), rate), ms) << "rate " << rate;
        }
        EXPECT_EQ(msToFrames(2000, rate), 2 * rate) << "whole seconds land on exact frames";
        EXPECT_EQ(framesToMs(rate - 1, rate), 999) << "a position is truncated to the millisecond";
    }
}

TEST(SoundArithmetic, HeardFrameTrailsOneBufferAndNeverRunsMoreThanOneAhead) {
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
        {-5, 4900},    // read before the callback's stamp: no interpolation backwards
        {0, 4900},     // the device is still playing the buffer before this one
        {40, 4940},    // between callbacks the estimate runs at the rate
        {100, 5000},   // the next callback is due
        {1500, 5000},  // a stalled device holds the estimate at what it was handed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(heardFrameAt(mark, mark.timeNs + c.sinceCallbackMs * 1000000, rate, buffer), c.heard)
            << c.sinceCallbackMs << " ms after the callback";
    }
}

// Polls a steered clock at 60 Hz for `seconds` against a raw estimate given per poll
// time in ms; returns the positions.
static std::vector<int64_t> pollSteered(int64_t (*raw)(double ms), double seconds, int rate, int buffer) {
    SteeredClock clock;
    resetClock(clock, 0);
    std::vector<int64_t> positions;
    for (double ms = 0.0; ms <= seconds * 1000.0; ms += 1000.0 / 60.0) {
        positions.push_back(steerClock(clock, raw(ms), int64_t(ms * 1e6), rate, buffer));
    }
    return positions;
}

TEST(SoundArithmetic, SteeredClockFollowsASteadyDeviceExactly) {
    // 44100 Hz, the device starts consuming after 100 ms.
    auto steady = [](double ms) { return ms < 100.0 ? int64_t(0) : int64_t((ms - 100.0) * 44.1); };
    std::vector<int64_t> positions = pollSteered(steady, 3.0, 44100, 1024);
    for (size_t poll = 0; poll < positions.size(); poll++) {
        double ms = poll * 1000.0 / 60.0;
        ASSERT_NEAR(double(positions[poll]), double(steady(ms)), 1.0) << "at " << ms << " ms";
    }
}

TEST(SoundArithmetic, SteeredClockSmoothsWakeUpJitter) {
    // Each 23 ms buffer's callback wakes up late by 0 to 9 ms: the raw estimate lags the
    // true position by that much until the next one.
    auto jittery = [](double ms) {
        int callback = int(ms / 23.2);
        double lateness = (callback * 7919 % 10) * 1.0;
        return int64_t(std::max(0.0, ms - lateness) * 44.1);
    };
    std::vector<int64_t> positions = pollSteered(jittery, 5.0, 44100, 1024);
    const double frameMs = 1000.0 / 60.0;
    for (size_t poll = 1; poll < positions.size(); poll++) {
        double stepMs = (positions[poll] - positions[poll - 1]) / 44.1;
        ASSERT_NEAR(stepMs, frameMs, frameMs * 0.05 + 0.05) << "poll " << poll;
        ASSERT_NEAR(positions[poll] / 44.1, poll * frameMs, 10.0) << "poll " << poll;
    }
}

TEST(SoundArithmetic, SteeredClockHoldsWhenTheDeviceStallsAndJumpsWhenFarBehind) {
    // Steady for a second, stalled for a second, then 200 ms further than before.
    auto stalling = [](double ms) {
        if (ms < 1000.0) {
            return int64_t(ms * 44.1);
        }
        if (ms < 2000.0) {
            return int64_t(44100);
        }
        return int64_t((ms - 800.0) * 44.1);
    };
    std::vector<int64_t> positions = pollSteered(stalling, 3.0, 44100, 1024);
    for (size_t poll = 1; poll < positions.size(); poll++) {
        double ms = poll * 1000.0 / 60.0;
        ASSERT_GE(positions[poll], positions[poll - 1]) << "never back, at " << ms << " ms";
        if (ms > 1000.0 && ms < 2000.0) {
            ASSERT_LE(positions[poll], 44100 + 1024 + 800) << "at most a buffer and a step ahead, at " << ms;
        }
        if (ms > 2020.0) {
            ASSERT_NEAR(double(positions[poll]), double(stalling(ms)), 1.0) << "caught up at " << ms;
        }
    }
}

TEST(SoundArithmetic, FramesInLongSpansStayExact) {
    const int64_t tenHoursNs = int64_t(10) * 3600 * 1000000000;
    EXPECT_EQ(framesIn(tenHoursNs, 192000), int64_t(10) * 3600 * 192000);
    EXPECT_EQ(framesIn(500000000, 44100), 22050);
}

TEST(SoundArithmetic, ErrorTextsAreTheTableOnes) {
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
