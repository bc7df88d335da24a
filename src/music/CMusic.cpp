/*
 * Fronts the sound system for the demo, with songStream as the one loaded stream whose position
 * and spectrum are read through CSoundSystem. Seconds from callers are clamped and turned into
 * milliseconds or frames at the mixing rate before they reach the sound layer. The song analysis
 * is computed once per stream and stored on it.
 */
#include "CMusic.h"

#include "MusicBands.h"
#include "SongAnalysis.h"
#include "SoundError.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

static const int deviceMixingRate = 44100;
static const int deviceMixingChannels = 2;

static void printSoundError(int code) {
    std::printf("%s\n", soundErrorText(code));
    std::fflush(stdout);
}

// Song positions beyond any song; keeps the conversions below inside 64 bits.
static const double longestSeconds = 1e9;

int64_t startPositionMs(float seconds) {
    // Negative and NaN starts begin at the start.
    if (!(seconds > 0.0f)) {
        return 0;
    }
    // Truncation keeps whole seconds, so 2.9 gives 2000; longestSeconds keeps the multiply inside
    // 64 bits.
    return int64_t(std::trunc(std::min(double(seconds), longestSeconds))) * 1000;
}

static int64_t roundedMs(float seconds) {
    if (!(seconds > 0.0f)) {
        return 0;
    }
    // Unlike startPositionMs, fractions are kept: 2.9 gives 2900.
    return std::llround(std::min(double(seconds), longestSeconds) * 1000.0);
}

CMusic::CMusic() {}

int CMusic::initSound() {
    if (!sound.start(deviceMixingRate, deviceMixingChannels)) {
        printSoundError(sound.lastError());
        return -1;
    }
    playing = false;
    return 0;
}

CSoundStream* CMusic::loadMP3(std::string path) {
    CSoundStream* opened = sound.openStream(path);
    if (!opened) {
        printSoundError(sound.lastError());
        return nullptr;
    }
    songStream = opened;
    loaded = true;
    return opened;
}

bool CMusic::isLoaded() {
    return loaded;
}

bool CMusic::isPlaying() {
    return playing;
}

void CMusic::playSound() {
    playing = true;
}

void CMusic::setMP3Pos(float seconds) {
    sound.setStreamTime(songStream, startPositionMs(seconds));
}

void CMusic::playMP3() {
    sound.playStream(songStream);
}

void CMusic::pause() {
    sound.pauseStream(songStream);
}

float CMusic::getSeconds() {
    return getMP3Seconds();
}

float CMusic::getMP3Seconds() {
    int64_t ms = sound.streamTime(songStream);
    // Negative times are reported as 0.
    return ms < 0 ? 0.0f : float(ms * 0.001);
}

bool CMusic::hasFinished() {
    // Without a song there is nothing left to play.
    if (!songStream) {
        return true;
    }
    // A position at or past the length counts as finished.
    return sound.streamTime(songStream) >= sound.streamLengthMs(songStream);
}

void CMusic::getFFTNatural(float* values) {
    // The update comes first, so a manual clock's pending time applies before the spectrum is
    // read.
    sound.update();
    musicBands(sound.spectrum(), values);
}

void CMusic::getFFTAt(float seconds, float* values) {
    // The output still moves once per frame (a manual clock takes its pending time).
    sound.update();
    // At 44100 Hz, 1.5 seconds is frame 66150.
    const double frame = std::round(std::clamp(double(seconds), 0.0, longestSeconds) * sound.mixingRate());
    sound.analyseAt(songStream, int64_t(frame));
    musicBands(sound.spectrum(), values);
}

void CMusic::setPosition(double seconds) {
    // NaN is turned into 0 by hand, because std::clamp passes it through unchanged.
    const double clamped = std::clamp(std::isnan(seconds) ? 0.0 : seconds, 0.0, longestSeconds);
    sound.setStreamFrame(songStream, int64_t(std::llround(clamped * sound.mixingRate())));
}

double CMusic::getLengthSeconds() {
    return songStream ? double(songStream->frameCount()) / sound.mixingRate() : 0.0;
}

CMusic::Samples CMusic::getSamples() const {
    Samples song;
    if (!songStream) {
        return song;
    }
    song.data = songStream->samples.data();
    song.frames = songStream->frameCount();
    song.rate = sound.mixingRate();
    song.channels = songStream->channels;
    return song;
}

const SongAnalysis& CMusic::getAnalysis(const std::function<bool()>& stopped) {
    // One empty analysis, returned by reference for no song and for a stopped analysis.
    static const SongAnalysis none;
    if (!songStream) {
        return none;
    }
    if (!songStream->analysis) {
        const Samples song = getSamples();
        SongAnalysis analysis = analyseSong(song.data, song.channels, song.frames, song.rate, stopped);
        // The finished result is dropped here and nothing is stored on the stream.
        if (stopped && stopped()) {
            return none;
        }
        // Stored on the stream, so later calls for it return this result without analysing again.
        songStream->analysis = std::make_shared<const SongAnalysis>(std::move(analysis));
    }
    return *songStream->analysis;
}

void CMusic::stopSound() {}

void CMusic::forgetSong() {
    if (songStream) {
        // Playback is paused before the pointer is dropped.
        sound.pauseStream(songStream);
    }
    songStream = nullptr;
    loaded = false;
    playing = false;
}

int CMusic::freeSound() {
    sound.shutDown();
    songStream = nullptr;
    return 0;
}

float CMusic::getFFTBass() {
    sound.update();
    return musicBass(sound.spectrum());
}

void CMusic::useManualClock() {
    sound.useManualClock();
}

void CMusic::setManualTime(float seconds) {
    // The update runs at once, so the position moves now rather than on the next frame.
    sound.setManualTime(roundedMs(seconds));
    sound.update();
}
