#pragma once

#include "CSoundOutput.h"

// An output whose position moves only when told: set the time, then update. Tests and
// offline rendering step the song with it; nothing is heard.
class CManualOutput : public CSoundOutput {
public:
    explicit CManualOutput(int rate);
    void play(const CSoundStream* stream, int64_t frame) override;
    int64_t heardFrame() override;
    void update() override;
    // The song position the next update moves to, in milliseconds.
    void setTime(int64_t ms);

private:
    int rate;
    int64_t frame = 0;
    int64_t pendingFrame = 0;
    bool pending = false;
};
