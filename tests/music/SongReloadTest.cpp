#include "CMusic.h"
#include "FileTimes.h"
#include "NamedFileRecorder.h"
#include "SongWriter.h"

#include <gtest/gtest.h>
#include <sndfile.h>

namespace {

class SongReload : public ::testing::Test {
protected:
    void SetUp() override {
        music.useManualClock();
        ASSERT_EQ(music.initSound(), 0);
    }
    ScratchDir dir;
    CMusic music;
};

// Loading a demo again opens its song again: the same file, unchanged, is not decoded
// again but stopped and rewound as a newly opened song is; a changed file is decoded.
TEST_F(SongReload, UnchangedSongIsKeptAndRewound) {
    const std::string path = dir.path("song.wav");
    ASSERT_TRUE(writeToneSong(path, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2.0}));
    setModified(path, 1000);
    ASSERT_TRUE(music.loadMP3(path));
    music.playSound();
    music.setPosition(1.5);
    music.playMP3();
    const int16_t* decoded = music.getSamples().data;

    NamedFileRecorder recorder;
    ASSERT_TRUE(music.loadMP3(path));
    EXPECT_EQ(music.getSamples().data, decoded) << "kept, not decoded again";
    EXPECT_EQ(recorder.files().count(path), 1u);
    EXPECT_FLOAT_EQ(music.getSeconds(), 0.0f) << "rewound";
    music.setManualTime(0.5f);
    EXPECT_FLOAT_EQ(music.getSeconds(), 0.0f) << "stopped: it plays only when told";

    ASSERT_TRUE(writeToneSong(path, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3.0}));
    setModified(path, 2000);
    ASSERT_TRUE(music.loadMP3(path));
    EXPECT_NEAR(music.getLengthSeconds(), 3.0, 0.001) << "a saved song is decoded afresh";
}

// A paused song holds its position, and playing it again goes on from there.
TEST_F(SongReload, PauseHoldsThePosition) {
    const std::string path = dir.path("song.wav");
    ASSERT_TRUE(writeToneSong(path, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3.0}));
    ASSERT_TRUE(music.loadMP3(path));
    music.playSound();
    music.playMP3();
    music.setManualTime(1.25f);
    music.pause();
    EXPECT_FLOAT_EQ(music.getSeconds(), 1.25f);
    music.setManualTime(2.0f);
    EXPECT_FLOAT_EQ(music.getSeconds(), 1.25f) << "the clock moved, the paused song did not";
    music.playMP3();
    EXPECT_FLOAT_EQ(music.getSeconds(), 1.25f) << "it goes on from where it stopped";
    music.pause();
    music.pause();
    EXPECT_FLOAT_EQ(music.getSeconds(), 1.25f) << "pausing twice changes nothing";
}

}  // namespace
