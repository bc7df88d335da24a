#include "CDeviceOutput.h"

#include "CSoundStream.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

// About 23 ms at 44100 Hz: short enough to keep the ear close to the clock.
static const int REQUESTED_BUFFER_FRAMES = 1024;

CDeviceOutput::~CDeviceOutput()
{
    if (device != 0) {
        SDL_CloseAudioDevice(device);
    }
    if (subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool CDeviceOutput::open(int outputRate, int outputChannels, std::string& failure)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = std::string("no audio driver: ") + SDL_GetError();
        return false;
    }
    subsystemStarted = true;
    rate = outputRate;
    channels = outputChannels;
    SDL_AudioSpec wanted = {};
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = Uint8(channels);
    wanted.samples = REQUESTED_BUFFER_FRAMES;
    wanted.callback = fill;
    wanted.userdata = this;
    SDL_AudioSpec granted = {};
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &granted, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device == 0) {
        failure = std::string("no audio device: ") + SDL_GetError();
        return false;
    }
    grantedFrames = granted.samples;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void CDeviceOutput::play(const CSoundStream* song, int64_t frame)
{
    SDL_LockAudioDevice(device);
    stream = song;
    cursor = frame;
    mark = CallbackMark();
    SDL_UnlockAudioDevice(device);
    startFrame = frame;
    lastHeard = frame;
}

int64_t CDeviceOutput::heardFrame()
{
    SDL_LockAudioDevice(device);
    CallbackMark noted = mark;
    bool running = stream != nullptr;
    SDL_UnlockAudioDevice(device);
    if (!running || !noted.valid) {
        return lastHeard;
    }
    int64_t heard = std::max(heardFrameAt(noted, monotonicNs(), rate, grantedFrames), startFrame);
    lastHeard = std::max(lastHeard, heard);
    return lastHeard;
}

int64_t CDeviceOutput::handedFrame()
{
    SDL_LockAudioDevice(device);
    int64_t handed = cursor;
    SDL_UnlockAudioDevice(device);
    return handed;
}

void SDLCALL CDeviceOutput::fill(void* self, Uint8* data, int length)
{
    CDeviceOutput* output = static_cast<CDeviceOutput*>(self);
    std::memset(data, 0, length);
    const CSoundStream* song = output->stream;
    if (!song) {
        return;
    }
    int frameBytes = int(sizeof(int16_t)) * output->channels;
    int64_t frames = length / frameBytes;
    output->mark.firstFrame = output->cursor;
    output->mark.timeNs = monotonicNs();
    output->mark.valid = true;
    // Past the end the device gets silence but the cursor runs on, so the position
    // reaches the song's length and the end is heard.
    int64_t available = std::clamp<int64_t>(song->frameCount() - output->cursor, 0, frames);
    if (available > 0) {
        std::memcpy(data, song->samples.data() + output->cursor * output->channels, size_t(available) * frameBytes);
    }
    output->cursor += frames;
}
