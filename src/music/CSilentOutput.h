#pragma once

#include "CSoundOutput.h"

// The output without a device: nothing is heard and the position runs in real time
// from a monotonic timer, so the demo keeps its pace and the song still ends.
class CSilentOutput : public CSoundOutput {
public:
    explicit CSilentOutput(int rate);
    void play(const CSoundStream* stream, int64_t frame) override;
    int64_t heardFrame() override;

private:
    int rate;
    bool running = false;
    int64_t startFrame = 0;
    int64_t startNs = 0;
};
