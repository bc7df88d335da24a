#pragma once

#include <cstdint>

class CSoundStream;

// Where the playing song goes, and which of its frames is being heard now.
class CSoundOutput {
public:
    virtual ~CSoundOutput() {}
    // Plays `stream` from `frame` on; called again it moves playback (a seek).
    // A null stream stops playback.
    virtual void play(const CSoundStream* stream, int64_t frame) = 0;
    // The song frame being heard now; may lie past the song's end.
    virtual int64_t heardFrame() = 0;
    // Called once per frame before the position and the spectrum are read.
    virtual void update() {}
};
