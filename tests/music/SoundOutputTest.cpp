#include "CMusic.h"
#include "ScopedEnv.h"
#include "SongWriter.h"

#include <sndfile.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

using Clock = std::chrono::steady_clock;

static double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// What one polled playback looked like against the wall clock.
struct Playback {
    double finishedAfter = -1.0;  // wall seconds until hasFinished, -1 if it never did
    double worstLead = 0.0;       // song time ahead of the wall clock since play, worst
    double worstLag = 0.0;        // song time behind it, worst
    bool wentBack = false;
};

// Starts `music` as the demo does and polls it every 2 ms for up to `timeout` seconds.
static Playback playAndPoll(CMusic& music, float startSeconds, double timeout) {
    Playback result;
    music.playSound();
    music.setMP3Pos(startSeconds);
    Clock::time_point start = Clock::now();
    music.playMP3();
    float previous = music.getSeconds();
    while (secondsSince(start) < timeout) {
        float bands[10];
        music.getFFTNatural(bands);
        if (music.hasFinished()) {
            result.finishedAfter = secondsSince(start);
            break;
        }
        float now = music.getSeconds();
        double songElapsed = now - startSeconds;
        double wallElapsed = secondsSince(start);
        result.wentBack = result.wentBack || now < previous;
        result.worstLead = std::max(result.worstLead, songElapsed - wallElapsed);
        result.worstLag = std::max(result.worstLag, wallElapsed - songElapsed);
        previous = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return result;
}

class SoundOutput : public ::testing::Test {
protected:
    std::string song(double seconds) {
        std::string path = dir.path("song.flac");
        EXPECT_TRUE(writeToneSong(path, {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, seconds}));
        return path;
    }

    ScratchDir dir;
};

TEST_F(SoundOutput, WithoutADeviceTheSongPlaysSilentlyInRealTime) {
    // A driver that cannot exist: the same path as a machine without any sound.
    ScopedEnv driver("SDL_AUDIODRIVER", "quorvane-no-such-driver");
    CMusic music;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(music.initSound(), 0) << "no sound is no failure";
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.rfind("Sound is off (", 0), 0u) << printed;
    EXPECT_NE(printed.find("quorvane-no-such-driver"), std::string::npos) << "it says why: " << printed;
    EXPECT_EQ(printed.find('\n'), printed.size() - 1) << "one line: " << printed;

    ::testing::internal::CaptureStdout();
    ASSERT_NE(music.loadMP3(song(2.0)), nullptr);
    Playback playback = playAndPoll(music, 0.0f, 5.0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "the line is printed once";
    EXPECT_NEAR(playback.finishedAfter, 2.0, 0.15);
    EXPECT_FALSE(playback.wentBack);
    EXPECT_LT(playback.worstLead, 0.005);
    EXPECT_LT(playback.worstLag, 0.05);
}

TEST_F(SoundOutput, SilentPlaybackFromAStartPositionEndsWhenTheRestHasPlayed) {
    ScopedEnv driver("SDL_AUDIODRIVER", "quorvane-no-such-driver");
    CMusic music;
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(music.initSound(), 0);
    ASSERT_NE(music.loadMP3(song(2.5)), nullptr);
    ::testing::internal::GetCapturedStdout();
    Playback playback = playAndPoll(music, 1.9f, 5.0);
    EXPECT_NEAR(playback.finishedAfter, 1.5, 0.15);
}

TEST_F(SoundOutput, ADeviceClockFollowsConsumptionSmoothlyToTheEnd) {
    // SDL's dummy device consumes in real time, one buffer per period.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    CMusic music;
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(music.initSound(), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "the device opened, so sound is on";
    ASSERT_NE(music.loadMP3(song(1.5)), nullptr);
    Playback playback = playAndPoll(music, 0.0f, 5.0);
    EXPECT_FALSE(playback.wentBack);
    // The ear is a buffer or two behind what was handed over, never ahead of the wall.
    EXPECT_LT(playback.worstLead, 0.005);
    EXPECT_LT(playback.worstLag, 0.15);
    EXPECT_GT(playback.finishedAfter, 1.5);
    EXPECT_LT(playback.finishedAfter, 1.8);
}
