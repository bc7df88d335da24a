#include "CMusic.h"
#include "SongWriter.h"

#include <sndfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// The bands the demo would read at `seconds` of the song.
static void bandsAt(CMusic& music, float seconds, float* bands) {
    music.setManualTime(seconds);
    music.getFFTNatural(bands);
}

// A player on the manual clock with `song` loaded and started as the demo starts it.
class ManualSong : public ::testing::Test {
protected:
    bool start(const ToneSong& song, const std::string& name, float startSeconds = 0.0f) {
        std::string path = dir.path(name);
        if (!writeToneSong(path, song)) {
            ADD_FAILURE() << "libsndfile could not write " << name;
            return false;
        }
        music.useManualClock();
        if (music.initSound() != 0 || !music.loadMP3(path)) {
            ADD_FAILURE() << "the player could not open " << name;
            return false;
        }
        music.playSound();
        music.setMP3Pos(startSeconds);
        music.playMP3();
        return true;
    }

    ScratchDir dir;
    CMusic music;
};

TEST_F(ManualSong, PositionMovesOnlyWhenToldAndEndsAtTheLength) {
    ASSERT_TRUE(start({SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3.0}, "three-seconds.wav", 1.7f));
    EXPECT_FLOAT_EQ(music.getSeconds(), 1.0f) << "the start truncates to whole seconds";
    float bands[10];
    music.getFFTNatural(bands);
    EXPECT_FLOAT_EQ(music.getSeconds(), 1.0f) << "reading the spectrum does not move the clock";

    struct Step {
        float told;
        float seconds;
        bool finished;
    };
    const Step steps[] = {
        {2.5f, 2.5f, false},     {1.234f, 1.234f, false},  // told to go back, it goes back
        {2.999f, 2.999f, false}, {3.0f, 3.0f, true},       // position equal to the length is the end
        {7.0f, 3.0f, true},                                // never past the end
        {0.0f, 0.0f, false},
    };
    for (const Step& step : steps) {
        music.setManualTime(step.told);
        EXPECT_FLOAT_EQ(music.getSeconds(), step.seconds) << "told " << step.told;
        EXPECT_FLOAT_EQ(music.getMP3Seconds(), step.seconds) << "told " << step.told;
        EXPECT_EQ(music.hasFinished(), step.finished) << "told " << step.told;
    }
}

TEST_F(ManualSong, StartPastTheEndIsTheEnd) {
    ASSERT_TRUE(start({SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2.5}, "short.wav", 12.7f));
    EXPECT_FLOAT_EQ(music.getSeconds(), 2.5f);
    EXPECT_TRUE(music.hasFinished());
}

struct ToneCase {
    double frequency;
    int band;
    bool bass;  // below bin 128
};

static void PrintTo(const ToneCase& tone, std::ostream* out) {
    *out << tone.frequency << " Hz";
}

class ManualTone : public ManualSong, public ::testing::WithParamInterface<ToneCase> {};

TEST_P(ManualTone, ShowsInItsBandAndNowhereElse) {
    const ToneCase& tone = GetParam();
    ToneSong song = {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2.0, tone.frequency, 0.9};
    ASSERT_TRUE(start(song, "tone.wav"));
    float bands[10];
    bandsAt(music, 1.0f, bands);
    EXPECT_GT(bands[tone.band], 0.03f) << tone.frequency << " Hz";
    for (int band = 0; band < 10; band++) {
        // The rounding of 16-bit samples leaves a noise floor that the top band's gain
        // lifts to about 0.008.
        if (band != tone.band) {
            EXPECT_LT(bands[band], 0.015f) << "band " << band << " for " << tone.frequency << " Hz";
        }
    }
    if (tone.bass) {
        EXPECT_GT(music.getFFTBass(), 0.01f) << tone.frequency << " Hz";
    } else {
        EXPECT_LT(music.getFFTBass(), 0.0001f) << tone.frequency << " Hz";
    }
}

// 440 Hz falls on bin 10 (band 0, bins 0 to 50), 6 kHz on bin 139 (band 2) and
// 10 kHz on bin 232 (band 4, bins 204 to 254).
INSTANTIATE_TEST_SUITE_P(Tones, ManualTone,
                         ::testing::Values(ToneCase{440.0, 0, true}, ToneCase{6000.0, 2, false},
                                           ToneCase{10000.0, 4, false}));

TEST_F(ManualSong, TheSameTimeGivesTheSameBands) {
    ASSERT_TRUE(start({SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2.0, 3000.0}, "same.wav"));
    float first[10];
    float again[10];
    float elsewhere[10];
    bandsAt(music, 0.75f, first);
    bandsAt(music, 1.5f, elsewhere);
    bandsAt(music, 0.75f, again);
    for (int band = 0; band < 10; band++) {
        EXPECT_EQ(first[band], again[band]) << "band " << band;
    }
}

TEST_F(ManualSong, BandsReadTheMomentAtThePositionExactly) {
    // One second of silence, then the tone: the window of 1024 frames ends at the
    // position, so up to 1.000 s it holds only silence, one millisecond later the first
    // 44 frames of tone, and from 1.024 s tone only.
    ToneSong song = {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2.0, 440.0};
    song.silence = 1.0;
    ASSERT_TRUE(start(song, "late.wav", 1.0f));
    float bands[10];
    music.getFFTNatural(bands);
    EXPECT_EQ(bands[0], 0.0f) << "started at 1 s the window is still silent";
    bandsAt(music, 0.999f, bands);
    EXPECT_EQ(bands[0], 0.0f);
    bandsAt(music, 1.0f, bands);
    EXPECT_EQ(bands[0], 0.0f);
    bandsAt(music, 1.001f, bands);
    EXPECT_GT(bands[0], 0.0f);
    float steady[10];
    bandsAt(music, 1.5f, steady);
    bandsAt(music, 1.024f, bands);
    EXPECT_NEAR(bands[0], steady[0], steady[0] * 0.01f);
}

TEST_F(ManualSong, NothingPlayingGivesSilentBands) {
    std::string path = dir.path("idle.wav");
    ASSERT_TRUE(writeToneSong(path, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1.0}));
    music.useManualClock();
    ASSERT_EQ(music.initSound(), 0);
    ASSERT_NE(music.loadMP3(path), nullptr);
    float bands[10];
    music.getFFTNatural(bands);
    for (int band = 0; band < 10; band++) {
        EXPECT_EQ(bands[band], 0.0f) << "band " << band;
    }
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(music.hasFinished());
}

// Every format the player reads, each under another format's extension: the format
// is told from the file. Lossy formats start their tone within a few milliseconds.
struct FormatCase {
    const char* name;
    int format;
    const char* fileName;
    double onsetToleranceSeconds;
};

static void PrintTo(const FormatCase& format, std::ostream* out) {
    *out << format.name << " as " << format.fileName;
}

class ManualFormat : public ManualSong, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ManualFormat, PlaysWithItsLengthAndTone) {
    const FormatCase& format = GetParam();
    ToneSong song = {format.format, 2.0, 440.0};
    song.silence = 0.5;
    ASSERT_TRUE(start(song, format.fileName));
    music.setManualTime(1.999f);
    EXPECT_FALSE(music.hasFinished());
    music.setManualTime(2.0f);
    EXPECT_TRUE(music.hasFinished());
    EXPECT_FLOAT_EQ(music.getSeconds(), 2.0f) << "the length is the song's";

    float bands[10];
    bandsAt(music, 0.5f - float(format.onsetToleranceSeconds), bands);
    EXPECT_LT(bands[0], 0.0005f) << "silence before the tone";
    bandsAt(music, 0.5f + 0.0232f + float(format.onsetToleranceSeconds), bands);
    EXPECT_GT(bands[0], 0.005f) << "the tone once the window is past its start";
}

INSTANTIATE_TEST_SUITE_P(Formats, ManualFormat,
                         ::testing::Values(FormatCase{"Wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, "song.ogg", 0.0},
                                           FormatCase{"Flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, "song.wav", 0.0},
                                           FormatCase{"Vorbis", SF_FORMAT_OGG | SF_FORMAT_VORBIS, "song.mp3", 0.005},
                                           FormatCase{"Mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, "song.flac",
                                                      0.005}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST_F(ManualSong, OtherRatesAndChannelCountsAreConvertedKeepingTimeAndPitch) {
    struct Case {
        int rate;
        int channels;
    };
    const Case cases[] = {{22050, 1}, {48000, 2}, {96000, 1}, {44100, 6}};
    for (const Case& c : cases) {
        // 3 kHz lands on bin 70, band 1, whatever rate the file has.
        ToneSong song = {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1.5, 3000.0};
        song.rate = c.rate;
        song.channels = c.channels;
        std::string path = dir.path("converted-" + std::to_string(c.rate) + "-" + std::to_string(c.channels) + ".wav");
        ASSERT_TRUE(writeToneSong(path, song));
        CMusic converted;
        converted.useManualClock();
        ASSERT_EQ(converted.initSound(), 0);
        ASSERT_NE(converted.loadMP3(path), nullptr);
        converted.playSound();
        converted.playMP3();
        converted.setManualTime(1.499f);
        EXPECT_FALSE(converted.hasFinished()) << c.rate;
        converted.setManualTime(1.5f);
        EXPECT_TRUE(converted.hasFinished()) << c.rate;
        float bands[10];
        bandsAt(converted, 1.0f, bands);
        EXPECT_GT(bands[1], 0.02f) << c.rate;
        // Resampling leaves images far down (about -60 dB) that only the hugely lifted
        // top bands show; the neighbours of the tone stay clean.
        for (int band : {0, 2, 3, 4}) {
            EXPECT_LT(bands[band], 0.002f) << "band " << band << " at " << c.rate;
        }
    }
}
