/*
 * Keeps at most one decoded song and sends its playback to one output: the audio device, a silent
 * output on the same clock when the device fails to open, or a manual output moved by
 * setManualTime. While a song is stopped, its playing flag and startFrame hold the position. While
 * it plays, the position is the output's heardFrame clamped to the song. Every handle call passes
 * through validStream, which accepts only the open song after start and otherwise sets the error
 * code. update must run each frame to move the output and refresh the spectrum.
 */
#include "CSoundSystem.h"

#include "CDeviceOutput.h"
#include "CManualOutput.h"
#include "CSilentOutput.h"
#include "NamedFileRecorder.h"
#include "ShownText.h"
#include "SoundError.h"

#include <algorithm>
#include <cstdio>

static const int maxRate = 192000;

CSoundSystem::CSoundSystem() {}

CSoundSystem::~CSoundSystem() {
    shutDown();
}

bool CSoundSystem::start(int mixRate, int mixChannels) {
    if (started) {
        error = SOUND_ALREADY_STARTED;
        return false;
    }
    // Apart from a repeated start, this is the only refusal, and it leaves rate, channels and the
    // output as they were.
    if (mixRate <= 0 || mixRate > maxRate || mixChannels < 1 || mixChannels > 2) {
        error = SOUND_INVALID_PARAM;
        return false;
    }
    rate = mixRate;
    channels = mixChannels;
    started = true;
    error = SOUND_OK;
    // With the manual clock chosen before start, no device is opened; manualOutput is a non-owning
    // alias of output so setManualTime can reach it.
    if (manualClock) {
        std::unique_ptr<CManualOutput> manual(new CManualOutput(rate));
        manualOutput = manual.get();
        output = std::move(manual);
        return true;
    }
    std::unique_ptr<CDeviceOutput> device(new CDeviceOutput());
    std::string failure;
    if (device->open(rate, channels, failure)) {
        output = std::move(device);
    } else {
        // A device that fails is dropped and start still succeeds: the silent output keeps time at
        // the same rate, so position and analysis go on.
        device.reset();
        std::printf("Sound is off (%s): the song plays silently\n", shownText(failure).c_str());
        std::fflush(stdout);
        output.reset(new CSilentOutput(rate));
    }
    return true;
}

void CSoundSystem::useManualClock() {
    manualClock = true;
    if (!started || manualOutput) {
        return;
    }
    // Switching after start carries a playing song over at the frame being heard, so the manual
    // output takes over without a jump; a stopped song keeps its startFrame.
    CSoundStream* playing = song && song->playing ? song.get() : nullptr;
    int64_t frame = playing ? currentFrame(playing) : 0;
    std::unique_ptr<CManualOutput> manual(new CManualOutput(rate));
    manualOutput = manual.get();
    output = std::move(manual);
    if (playing) {
        output->play(playing, frame);
    }
}

void CSoundSystem::setManualTime(int64_t ms) {
    if (manualOutput) {
        manualOutput->setTime(ms);
    }
}

CSoundStream* CSoundSystem::openStream(const std::string& path) {
    if (!started) {
        error = SOUND_NOT_STARTED;
        return nullptr;
    }
    // Stamped before decoding: a file that changes while it is decoded differs next time.
    const FileStamp stamp = fileStamp(path);
    // A file that does not exist never matches and goes on to decodeSong; a matching one is
    // stopped and rewound instead, keeping its samples and analysis.
    if (song && stamp.exists && path == songPath && stamp == songStamp) {
        noteNamedFile(path);
        if (song->playing) {
            output->play(nullptr, 0);
        }
        song->playing = false;
        song->startFrame = 0;
        error = SOUND_OK;
        return song.get();
    }
    std::unique_ptr<CSoundStream> opened(new CSoundStream());
    // Decoding into a fresh stream means a failure leaves the current song, its path and its stamp
    // untouched.
    error = decodeSong(path, rate, channels, *opened);
    if (error != SOUND_OK) {
        return nullptr;
    }
    // This stops the old song's output before the pointer is replaced. With no song open,
    // validStream refuses the null handle and sets an error, which the line below overwrites.
    closeStream(song.get());
    song = std::move(opened);
    songPath = path;
    songStamp = stamp;
    error = SOUND_OK;
    return song.get();
}

bool CSoundSystem::closeStream(CSoundStream* handle) {
    if (!validStream(handle)) {
        return false;
    }
    if (handle->playing) {
        output->play(nullptr, 0);
    }
    song.reset();
    return true;
}

bool CSoundSystem::playStream(CSoundStream* handle) {
    if (!validStream(handle)) {
        return false;
    }
    if (!handle->playing) {
        handle->playing = true;
        output->play(handle, handle->startFrame);
    }
    return true;
}

bool CSoundSystem::pauseStream(CSoundStream* handle) {
    if (!validStream(handle)) {
        return false;
    }
    if (handle->playing) {
        // The heard frame must be read before playing is cleared, because currentFrame returns
        // startFrame once the stream is stopped.
        handle->startFrame = currentFrame(handle);
        handle->playing = false;
        output->play(nullptr, 0);
    }
    return true;
}

bool CSoundSystem::setStreamTime(CSoundStream* handle, int64_t ms) {
    if (!validStream(handle)) {
        return false;
    }
    int64_t clamped = std::clamp<int64_t>(ms, 0, streamLengthMs(handle));
    return setStreamFrame(handle, msToFrames(clamped, rate));
}

bool CSoundSystem::setStreamFrame(CSoundStream* handle, int64_t frame) {
    if (!validStream(handle)) {
        return false;
    }
    // A playing stream restarts on the output at the new frame; a stopped one only keeps it for
    // playStream.
    handle->startFrame = std::clamp<int64_t>(frame, 0, handle->frameCount());
    if (handle->playing) {
        output->play(handle, handle->startFrame);
    }
    return true;
}

int64_t CSoundSystem::streamTime(CSoundStream* handle) {
    if (!validStream(handle)) {
        return -1;
    }
    return framesToMs(currentFrame(handle), rate);
}

int64_t CSoundSystem::streamLengthMs(CSoundStream* handle) {
    if (!validStream(handle)) {
        return -1;
    }
    return framesToMs(handle->frameCount(), rate);
}

void CSoundSystem::update() {
    if (!started) {
        return;
    }
    // The output moves first, since a manual clock advances here, so the analysis reads this
    // frame's position.
    output->update();
    if (song && song->playing) {
        analyseAt(song.get(), currentFrame(song.get()));
    } else {
        // With nothing playing, the spectrum is cleared so old magnitudes are not shown.
        analyser.clear();
    }
}

void CSoundSystem::analyseAt(CSoundStream* handle, int64_t frame) {
    if (!validStream(handle)) {
        analyser.clear();
        return;
    }
    analyser.analyse(handle->samples.data(), handle->channels, handle->frameCount(), frame);
}

void CSoundSystem::shutDown() {
    // closeStream needs the output to stop playback; without an output the song is only dropped.
    if (song && output) {
        closeStream(song.get());
    }
    song.reset();
    manualOutput = nullptr;
    output.reset();
    started = false;
}

bool CSoundSystem::validStream(CSoundStream* handle) {
    if (!started) {
        error = SOUND_NOT_STARTED;
        return false;
    }
    if (!handle || handle != song.get()) {
        error = SOUND_INVALID_PARAM;
        return false;
    }
    return true;
}

int64_t CSoundSystem::currentFrame(CSoundStream* handle) {
    if (!handle->playing) {
        return handle->startFrame;
    }
    // The output's estimate is held within the song, so the position never reads before 0 or past
    // the last frame.
    return std::clamp<int64_t>(output->heardFrame(), 0, handle->frameCount());
}
