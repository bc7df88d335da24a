/*
 * Counts the position from its start frame by the monotonic time since play; a null stream freezes
 * it there.
 */
#include "CSilentOutput.h"

#include "PlaybackClock.h"

CSilentOutput::CSilentOutput(int rate) : rate(rate) {}

void CSilentOutput::play(const CSoundStream* stream, int64_t frame) {
    running = stream != nullptr;
    startFrame = frame;
    startNs = monotonicNs();
}

int64_t CSilentOutput::heardFrame() {
    if (!running) {
        return startFrame;
    }
    return startFrame + framesIn(monotonicNs() - startNs, rate);
}
