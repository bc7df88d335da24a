/*
 * Holds a position that moves only when update applies the time setTime stored; play seeks at once
 * and drops any pending time.
 */
#include "CManualOutput.h"

#include "CSoundStream.h"

CManualOutput::CManualOutput(int rate) : rate(rate) {}

void CManualOutput::play(const CSoundStream*, int64_t startFrame) {
    frame = startFrame;
    pending = false;
}

int64_t CManualOutput::heardFrame() {
    return frame;
}

void CManualOutput::update() {
    if (pending) {
        frame = pendingFrame;
        pending = false;
    }
}

void CManualOutput::setTime(int64_t ms) {
    pendingFrame = msToFrames(ms < 0 ? 0 : ms, rate);
    pending = true;
}
