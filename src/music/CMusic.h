#pragma once

#include "CSoundSystem.h"

#include <cstdint>
#include <functional>
#include <string>

class SongAnalysis;

// The soundtrack player and the demo's clock: the position of the playing song is the
// time every effect is judged against, and its spectrum gives the ten bands that
// modifier formulas read.
class CMusic {
public:
    CMusic();

    int initSound();
    CSoundStream* loadMP3(std::string path);
    bool isLoaded();
    bool isPlaying();
    void playSound();
    void setMP3Pos(float seconds);
    void playMP3();
    // Stops the song where it is heard now, position kept; playMP3 goes on from there.
    void pause();
    float getSeconds();
    float getMP3Seconds();
    bool hasFinished();
    void getFFTNatural(float* values);
    void stopSound();
    // Stops the song and forgets it: until a song loads again there is none, as in a new
    // process. The sound layer keeps the decoded samples, so the same unchanged file loads
    // again without decoding.
    void forgetSong();
    int freeSound();
    float getFFTBass();

    // The ten bands of the song at `seconds`, playing or not: every driver's clock reads
    // the same moment of the decoded song for the same time.
    void getFFTAt(float seconds, float* values);
    // Moves the song to `seconds`, fractions kept (to the sample), playing or not.
    void setPosition(double seconds);
    // The song's length in seconds; 0 without a song.
    double getLengthSeconds();
    // The decoded song, 16-bit interleaved at the mixing rate; empty without a song.
    struct Samples {
        const int16_t* data = nullptr;
        int64_t frames = 0;
        int rate = 0;
        int channels = 0;
    };
    Samples getSamples() const;
    // What the whole song says about its bands (their loudest values, their onsets), analysed
    // on the first call for each decoded song; empty without a song, and when `stopped` turns
    // true before the analysis is done (nothing unfinished is kept: the next call starts again).
    const SongAnalysis& getAnalysis(const std::function<bool()>& stopped = {});

    // The manual clock, for tests and offline rendering: call useManualClock at any
    // time before playMP3; the position then moves only by setManualTime.
    void useManualClock();
    void setManualTime(float seconds);

private:
    CSoundSystem sound;
    CSoundStream* songStream = nullptr;
    bool playing = false;
    bool loaded = false;
};

// The whole seconds a start position seeks to, in milliseconds: 2.9 gives 2000.
int64_t startPositionMs(float seconds);
