#include "CMusic.h"
#include "SongWriter.h"

#include <sndfile.h>

#include <gtest/gtest.h>

TEST(MusicManualClock, SeeksPlaysAndEndsWhereTold)
{
    ScratchDir dir;
    std::string path = dir.path("tone.wav");
    ASSERT_TRUE(writeToneSong(path, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3.0}));
    CMusic music;
    music.useManualClock();
    ASSERT_EQ(music.initSound(), 0);
    ASSERT_NE(music.loadMP3(path), nullptr);
    music.playSound();
    music.setMP3Pos(1.7f);
    music.playMP3();
    EXPECT_FLOAT_EQ(music.getSeconds(), 1.0f);
    music.setManualTime(2.5f);
    EXPECT_FLOAT_EQ(music.getSeconds(), 2.5f);
    EXPECT_FALSE(music.hasFinished());
    music.setManualTime(3.0f);
    EXPECT_TRUE(music.hasFinished());
}
