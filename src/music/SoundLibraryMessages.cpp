#include "SoundLibraryMessages.h"

#include <dlfcn.h>

namespace {

// ALSA's error handler type, declared here so that no ALSA headers are needed: the sound
// layer reaches ALSA only through SDL.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietSoundLibraryMessages() {
    static bool quieted = false;
    if (quieted) return;
    quieted = true;
    // The library SDL uses (already loaded when SDL links it, loaded once more otherwise).
    // The handle is kept for the process's life, so the handler outlives SDL's own handle.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    const auto setHandler = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(ignoreAlsaMessage);
}
