#pragma once

#include "CSoundSystem.h"

#include <cstdint>
#include <string>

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
    float getSeconds();
    float getMP3Seconds();
    bool hasFinished();
    void getFFTNatural(float* values);
    void stopSound();
    int freeSound();
    float getFFTBass();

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
