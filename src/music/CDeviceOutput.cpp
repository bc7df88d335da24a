/*
 * Plays the song on an SDL audio device and reports the heard position. open starts the device at
 * once with fill as its callback. play swaps in a song under the device lock. fill runs on the
 * audio thread: it copies song frames into each buffer and marks when it filled and from which
 * device frame. heardFrame runs on the main thread, turns that mark into a song frame and steers
 * the reported clock along it.
 */
#include "CDeviceOutput.h"

#include "CSoundStream.h"
#include "SoundLibraryMessages.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

// About 23 ms at 44100 Hz: short enough to keep the ear close to the clock.
static const int requestedBufferFrames = 1024;

// The audio subsystem is quit only if its start succeeded, balancing the one SDL_InitSubSystem
// call.
CDeviceOutput::~CDeviceOutput() {
    if (device != 0) {
        SDL_CloseAudioDevice(device);
    }
    if (subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool CDeviceOutput::open(int outputRate, int outputChannels, std::string& failure) {
    quietSoundLibraryMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = std::string("no audio driver: ") + SDL_GetError();
        return false;
    }
    // This is set before the device opens, so the destructor quits the subsystem even when opening
    // fails.
    subsystemStarted = true;
    rate = outputRate;
    channels = outputChannels;
    SDL_AudioSpec wanted = {};
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = Uint8(channels);
    wanted.samples = requestedBufferFrames;
    wanted.callback = fill;
    wanted.userdata = this;
    SDL_AudioSpec granted = {};
    // Only the buffer size may change, and granted.samples keeps the real size for timing; rate,
    // format and channels stay as asked, so SDL converts.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &granted, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device == 0) {
        failure = std::string("no audio device: ") + SDL_GetError();
        return false;
    }
    grantedFrames = granted.samples;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void CDeviceOutput::play(const CSoundStream* song, int64_t frame) {
    SDL_LockAudioDevice(device);
    stream = song;
    songStart = frame;
    // fill records songOrigin when it hands the first buffer of this song.
    songHanded = false;
    SDL_UnlockAudioDevice(device);
    // The clock is main-thread state, so it is reset outside the lock.
    resetClock(clock, frame);
}

int64_t CDeviceOutput::heardFrame() {
    SDL_LockAudioDevice(device);
    CallbackMark noted = mark;
    bool heardYet = stream != nullptr && songHanded;
    int64_t origin = songOrigin;
    int64_t start = songStart;
    SDL_UnlockAudioDevice(device);
    // Until a buffer of the song goes out, the position stays at its start frame.
    if (!heardYet) {
        return start;
    }
    int64_t now = monotonicNs();
    int64_t deviceFrame = heardFrameAt(noted, now, rate, grantedFrames);
    // The estimate may fall just before the origin right after the first buffer, so it is held at
    // the start frame.
    int64_t raw = start + std::max<int64_t>(deviceFrame - origin, 0);
    return steerClock(clock, raw, now, rate, grantedFrames);
}

int64_t CDeviceOutput::handedFrame() {
    SDL_LockAudioDevice(device);
    // With songStart 1000, origin 5000 and handedFrames 7048, the handed position is 3048.
    int64_t handed = songHanded ? songStart + handedFrames - songOrigin : songStart;
    SDL_UnlockAudioDevice(device);
    return handed;
}

void SDLCALL CDeviceOutput::fill(void* self, Uint8* data, int length) {
    CDeviceOutput* output = static_cast<CDeviceOutput*>(self);
    int64_t now = monotonicNs();
    // With 2 channels a frame is 4 bytes, so a 4096-byte buffer holds 1024 frames.
    int frameBytes = int(sizeof(int16_t)) * output->channels;
    int64_t frames = length / frameBytes;
    output->mark.timeNs = now;
    output->mark.firstFrame = output->handedFrames;
    output->mark.valid = true;

    // Zeroing first makes every byte not copied below silence.
    std::memset(data, 0, length);
    const CSoundStream* song = output->stream;
    if (song) {
        if (!output->songHanded) {
            output->songOrigin = output->handedFrames;
            output->songHanded = true;
        }
        // Past the end the device gets silence while the count runs on, so the
        // position reaches the song's length and the end is heard.
        int64_t cursor = output->songStart + output->handedFrames - output->songOrigin;
        // The remaining frames are clamped to the buffer; past the end the difference is negative
        // and gives 0.
        int64_t available = std::clamp<int64_t>(song->frameCount() - cursor, 0, frames);
        if (available > 0) {
            std::memcpy(data, song->samples.data() + cursor * output->channels, size_t(available) * frameBytes);
        }
    }
    // The count advances with or without a song, keeping device frames continuous.
    output->handedFrames += frames;
}
