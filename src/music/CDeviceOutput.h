#pragma once

#include "CSoundOutput.h"
#include "PlaybackClock.h"

#include <SDL_audio.h>

#include <string>

// The default audio device through SDL. The device runs from the moment it opens,
// handing silence until a song plays, so a slow start of the sound server is over
// before the music begins. The position follows what the device has consumed.
class CDeviceOutput : public CSoundOutput {
public:
    CDeviceOutput() {}
    ~CDeviceOutput() override;
    CDeviceOutput(const CDeviceOutput&) = delete;
    CDeviceOutput& operator=(const CDeviceOutput&) = delete;

    // Opens the device for 16-bit samples at `rate` and `channels` (SDL converts to
    // whatever the hardware wants). On failure `failure` says why.
    bool open(int rate, int channels, std::string& failure);
    void play(const CSoundStream* stream, int64_t frame) override;
    int64_t heardFrame() override;
    // The song frame after the last one handed to the device: the position a player
    // would report without compensation or interpolation.
    int64_t handedFrame();
    // Frames per buffer, as the device granted them.
    int bufferFrames() const { return grantedFrames; }

private:
    static void SDLCALL fill(void* self, Uint8* data, int length);

    SDL_AudioDeviceID device = 0;
    bool subsystemStarted = false;
    int rate = 0;
    int channels = 0;
    int grantedFrames = 0;

    // Shared with the audio thread, which holds the device lock while it fills. Frames
    // are counted on the device since it opened; the song's `songStart` frame goes out
    // as device frame `songOrigin`, known once the first buffer of it is handed.
    const CSoundStream* stream = nullptr;
    int64_t songStart = 0;
    int64_t songOrigin = 0;
    bool songHanded = false;
    int64_t handedFrames = 0;
    CallbackMark mark;

    // Main thread: the position reported, steered smoothly along the raw estimate.
    SteeredClock clock;
};
