/*
 * Drives the player with files no song can be and checks that each load prints one exact error
 * line, returns no stream and leaves the player's state alone. The fixture starts a player on the
 * manual clock and captures stdout around each load, so every case compares the whole printed
 * text. Damaged but decodable files are played on that clock to show their undamaged start is
 * heard and that they end before their full length. Two tests without the fixture cover calls made
 * before and after start-up.
 */
#include "CMusic.h"
#include "SongWriter.h"

#include <sndfile.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A player on the manual clock, started.
class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        // Positions then move only through setManualTime, which the play checks below rely on.
        music.useManualClock();
        ASSERT_EQ(music.initSound(), 0);
    }

    // Loads `path`, returning what the player printed.
    std::string load(const std::string& path, CSoundStream*& stream) {
        ::testing::internal::CaptureStdout();
        // Stdout is captured only around loadMP3, so the returned text holds just this load's
        // messages; an empty string means the load printed nothing.
        stream = music.loadMP3(path);
        return ::testing::internal::GetCapturedStdout();
    }

    ScratchDir dir;
    CMusic music;
};

TEST_F(BadInput, SongsThatCannotOpenPrintTheirErrorText) {
    std::string textPath = dir.write("notes.ogg", "these are not the songs you are looking for\n");
    std::string emptyPath = dir.write("empty.mp3", "");
    // A RIFF/WAVE signature followed by filler, so the file starts like a WAV but holds no valid
    // chunks.
    std::string riffPath = dir.write("garbage.wav", "RIFF\x01\x02\x03\x04WAVE" + std::string(400, 'Z'));
    std::string folderPath = dir.path("folder.wav");
    // A directory with a song's name exists, so the expected text is the format error, not "File
    // not found".
    std::filesystem::create_directory(folderPath);
    ASSERT_TRUE(writeToneSong(dir.path("header-only.wav"), {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1.0}));
    // Keeps only the first 44 bytes, the size of a canonical PCM WAV header, so the header reads
    // but no sample follows; the expected text is the load error rather than the format error.
    std::string headerPath = dir.write("header-only.wav", dir.read("header-only.wav").substr(0, 44));

    struct Case {
        std::string path;
        std::string printed;
    };
    // textPath + "/song.ogg" uses a regular file as a folder, which the player is expected to
    // report as missing.
    const Case cases[] = {
        {dir.path("missing.ogg"), "File not found\n"}, {dir.path("missing-folder/song.ogg"), "File not found\n"},
        {textPath + "/song.ogg", "File not found\n"},  {textPath, "Unknown file format\n"},
        {emptyPath, "Unknown file format\n"},          {riffPath, "Unknown file format\n"},
        {folderPath, "Unknown file format\n"},         {headerPath, "Error loading file\n"},
    };
    for (const Case& c : cases) {
        CSoundStream* stream = nullptr;
        EXPECT_EQ(load(c.path, stream), c.printed) << c.path;
        EXPECT_EQ(stream, nullptr) << c.path;
        EXPECT_FALSE(music.isLoaded()) << c.path;
        EXPECT_TRUE(music.hasFinished()) << "no song is a finished song: " << c.path;
        EXPECT_EQ(music.getSeconds(), 0.0f) << c.path;
    }
}

// Files no song can be: a header claiming a rate, a channel count or a length no song has
// (a valid 88 kB WAV at 1 Hz would be resampled into gigabytes), a song too short to give
// one frame at the mixing rate, a named pipe that would block "Loading
// song" for ever, a device that never ends, a file larger than any song file.
TEST_F(BadInput, FilesNoSongCanBeAreRefusedAtOnceWithTheirErrorText) {
    struct Song {
        const char* name;
        ToneSong tone;
        const char* printed;  // empty: the song loads
    };
    const int wav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // The limits are tried from both sides: 7999 and 384001 frames per second fail while 8000 and
    // 384000 load, and 8 channels load while 9 fail. The hour-long case is 3601 × 8000 =
    // 28,808,000 one-byte frames, which is expected to print the memory error.
    const Song songs[] = {
        {"one-hertz.wav", {wav16, 44000.0, 0.25, 0.5, 1, 1}, "Error loading file\n"},
        {"below-8k.wav", {wav16, 1.0, 440.0, 0.5, 7999, 1}, "Error loading file\n"},
        {"at-8k.wav", {wav16, 0.5, 440.0, 0.5, 8000, 1}, ""},
        {"at-384k.wav", {wav16, 0.2, 440.0, 0.5, 384000, 2}, ""},
        {"above-384k.wav", {wav16, 0.2, 440.0, 0.5, 384001, 2}, "Error loading file\n"},
        {"eight-channels.wav", {wav16, 0.2, 440.0, 0.5, 44100, 8}, ""},
        {"nine-channels.wav", {wav16, 0.2, 440.0, 0.5, 44100, 9}, "Error loading file\n"},
        // One frame at 384 kHz is none at the mixing rate.
        {"one-frame.wav", {wav16, 1.5 / 384000, 440.0, 0.5, 384000, 1}, "Error loading file\n"},
        {"over-an-hour.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 3601.0, 440.0, 0.5, 8000, 1}, "Not enough memory \n"},
    };
    for (const Song& song : songs) {
        ASSERT_TRUE(writeToneSong(dir.path(song.name), song.tone)) << song.name;
        CSoundStream* stream = nullptr;
        EXPECT_EQ(load(dir.path(song.name), stream), song.printed) << song.name;
        // A stream comes back exactly when nothing was printed.
        EXPECT_EQ(stream != nullptr, std::string(song.printed).empty()) << song.name;
    }

    std::string pipePath = dir.path("pipe.ogg");
    // A FIFO with no writer; opening it for reading blocks, so the expected format error shows the
    // player refuses it without waiting.
    ASSERT_EQ(mkfifo(pipePath.c_str(), 0600), 0);
    // A valid song's start, then nothing up to one byte past 4 GiB (a sparse file).
    std::string hugePath = dir.path("huge.wav");
    ASSERT_TRUE(writeToneSong(hugePath, {wav16, 0.5}));
    // Extends the file to 2^32 + 1 = 4,294,967,297 bytes.
    ASSERT_EQ(truncate(hugePath.c_str(), (off_t(1) << 32) + 1), 0);
    struct Case {
        std::string path;
        std::string printed;
    };
    const Case cases[] = {
        {pipePath, "Unknown file format\n"},
        {"/dev/zero", "Unknown file format\n"},
        {hugePath, "Error loading file\n"},
    };
    for (const Case& c : cases) {
        CSoundStream* stream = nullptr;
        EXPECT_EQ(load(c.path, stream), c.printed) << c.path;
        EXPECT_EQ(stream, nullptr) << c.path;
    }
}

// A one-second song loads, a missing file then fails, and the first song must still be loaded and
// play to its end at exactly 1.0 s.
TEST_F(BadInput, AFailedLoadKeepsTheSongLoadedBefore) {
    std::string goodPath = dir.path("good.wav");
    ASSERT_TRUE(writeToneSong(goodPath, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1.0}));
    CSoundStream* good = nullptr;
    EXPECT_EQ(load(goodPath, good), "");
    ASSERT_NE(good, nullptr);
    CSoundStream* gone = nullptr;
    EXPECT_EQ(load(dir.path("gone.wav"), gone), "File not found\n");
    EXPECT_EQ(gone, nullptr);
    EXPECT_TRUE(music.isLoaded());
    music.playSound();
    music.setMP3Pos(0.0f);
    // playSound, setMP3Pos and playMP3 are called in the same order as in every play test here.
    music.playMP3();
    music.setManualTime(0.5f);
    EXPECT_FLOAT_EQ(music.getSeconds(), 0.5f);
    EXPECT_FALSE(music.hasFinished());
    music.setManualTime(1.0f);
    EXPECT_TRUE(music.hasFinished()) << "the one-second song still plays";
}

// The last quarter of each file cut off, or a fifth in its middle overwritten: what
// decodes plays, then the song ends. (A compressed file loses its last whole pages or
// frames; a decoder may also stop at the damage.)
struct DamageCase {
    const char* name;
    int format;
    // True cuts off the last quarter; false overwrites the middle fifth with noise.
    bool truncate;
};

// Lets gtest name a case in failure messages.
static void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.name;
}

// Reuses the BadInput fixture, so each format gets a started player and its own scratch folder.
class DamagedSong : public BadInput, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedSong, PlaysWhatItHasThenFinishes) {
    const DamageCase& damage = GetParam();
    // Four seconds of tone in the case's format, written under a name with no extension.
    ASSERT_TRUE(writeToneSong(dir.path("damaged"), {damage.format, 4.0}));
    std::string bytes = dir.read("damaged");
    if (damage.truncate) {
        // Three quarters of a 4 s song leaves at most about 3 s of audio, hence the 3.1 s limit
        // below.
        bytes.resize(bytes.size() * 3 / 4);
    } else {
        // A linear congruential generator with a fixed seed, so the same bytes are damaged on
        // every run; bytes from 40% to 60% of the file take bits 16 to 23 of each state.
        unsigned noise = 12345;
        for (size_t i = bytes.size() * 4 / 10; i < bytes.size() * 6 / 10; i++) {
            noise = noise * 1103515245u + 12345u;
            bytes[i] = char(noise >> 16);
        }
    }
    std::string path = dir.write("damaged", bytes);

    CSoundStream* stream = nullptr;
    std::string printed = load(path, stream);
    ASSERT_NE(stream, nullptr) << printed;
    EXPECT_EQ(printed, "");
    music.playSound();
    music.setMP3Pos(0.0f);
    music.playMP3();
    // At 0.25 s the window is far from the cut near 3 s and from the damage starting around 40% of
    // the file.
    music.setManualTime(0.25f);
    EXPECT_FALSE(music.hasFinished());
    float bands[10];
    music.getFFTNatural(bands);
    EXPECT_GT(bands[0], 0.005f) << "the undamaged start plays";
    // Telling the clock 60 s, far past any length here, makes getSeconds report where the song
    // actually stopped.
    music.setManualTime(60.0f);
    float length = music.getSeconds();
    EXPECT_TRUE(music.hasFinished());
    EXPECT_GT(length, 0.3f);
    // The end must come after the undamaged start and before the full 4 s, or before about 3 s for
    // a truncated file.
    EXPECT_LT(length, damage.truncate ? 3.1f : 4.1f);
    // Just before that end the song still plays, so the end found is the decoded length and not an
    // earlier stop.
    music.setManualTime(length - 0.01f);
    EXPECT_FALSE(music.hasFinished());
}

INSTANTIATE_TEST_SUITE_P(Formats, DamagedSong,
                         ::testing::Values(DamageCase{"TruncatedWav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, true},
                                           DamageCase{"TruncatedFlac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, true},
                                           DamageCase{"TruncatedVorbis", SF_FORMAT_OGG | SF_FORMAT_VORBIS, true},
                                           DamageCase{"TruncatedMp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, true},
                                           DamageCase{"CorruptWav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, false},
                                           DamageCase{"CorruptFlac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, false},
                                           DamageCase{"CorruptVorbis", SF_FORMAT_OGG | SF_FORMAT_VORBIS, false},
                                           DamageCase{"CorruptMp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, false}),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(SoundStartUp, FailuresPrintTheirTextAndTheDemoGoesOn) {
    // No initSound yet, so the first load runs before start-up.
    CMusic music;
    music.useManualClock();
    ::testing::internal::CaptureStdout();
    CSoundStream* early = music.loadMP3("song.ogg");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "This command failed because FSOUND_Init was not called\n");
    EXPECT_EQ(early, nullptr);

    ::testing::internal::CaptureStdout();
    EXPECT_EQ(music.initSound(), 0);
    // A second initSound returns -1 and prints its text; the first start stays in effect.
    EXPECT_EQ(music.initSound(), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first.\n");
    EXPECT_FALSE(music.isPlaying());
    music.playSound();
    EXPECT_TRUE(music.isPlaying());
    music.stopSound();
    // playSound is expected to start playback once; the later stopSound does not undo it.
    EXPECT_TRUE(music.isPlaying()) << "the start sequence runs once";
}

TEST(SoundStartUp, WithoutASongNothingPlaysAndItIsFinished) {
    CMusic music;
    music.useManualClock();
    ASSERT_EQ(music.initSound(), 0);
    music.playSound();
    // Positioning and playing with no song loaded must not fail.
    music.setMP3Pos(3.0f);
    music.playMP3();
    // Preset to 9 so the checks prove getFFTNatural overwrites every band with zero.
    float bands[10] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    music.getFFTNatural(bands);
    for (float band : bands) {
        EXPECT_EQ(band, 0.0f);
    }
    EXPECT_EQ(music.getSeconds(), 0.0f);
    EXPECT_TRUE(music.hasFinished());
    EXPECT_EQ(music.getFFTBass(), 0.0f);
    EXPECT_EQ(music.freeSound(), 0);
}
