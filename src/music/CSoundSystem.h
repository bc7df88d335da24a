#pragma once

#include "CFrequencyAnalyser.h"
#include "CSoundStream.h"
#include "FileStamp.h"

#include <cstdint>
#include <memory>
#include <string>

class CSoundOutput;
class CManualOutput;

// The sound layer under the player: start-up at a mixing rate and channel count, one
// song opened as a stream, playback, seeking, position and length in milliseconds,
// an update per frame and the spectrum of what is being heard. Failing calls leave an
// error code (SoundError) in lastError().
class CSoundSystem {
public:
    CSoundSystem();
    ~CSoundSystem();
    CSoundSystem(const CSoundSystem&) = delete;
    CSoundSystem& operator=(const CSoundSystem&) = delete;

    // Opens the default audio device. Without one the sound is off: one line on
    // standard output says why, and the song plays silently on a real-time clock.
    // Returns false only for a repeated start-up or impossible parameters.
    bool start(int rate, int channels);
    // From now on the position moves only by setManualTime and update; no device is
    // used. Works before or after start.
    void useManualClock();
    // With the manual clock: the position the next update moves to.
    void setManualTime(int64_t ms);

    // Decodes the song at `path`; null on failure. A song that opens replaces the
    // previous one, a song that fails leaves it as it was. The open song's own file,
    // unchanged on disk, is not decoded again: it is stopped and rewound as a new one.
    CSoundStream* openStream(const std::string& path);
    bool closeStream(CSoundStream* stream);
    // Starts playback at the stream's position; a playing stream plays on.
    bool playStream(CSoundStream* stream);
    // Stops playback where it is heard now; playStream goes on from there.
    bool pauseStream(CSoundStream* stream);
    // Moves the position to `ms` (clamped to the song), playing or not.
    bool setStreamTime(CSoundStream* stream, int64_t ms);
    // The position being heard, in milliseconds; -1 for a handle that is no stream.
    int64_t streamTime(CSoundStream* stream);
    int64_t streamLengthMs(CSoundStream* stream);

    // Once per frame: moves a manual clock, then analyses the moment being heard.
    void update();
    // Analyses the song's moment `frame`, playing or not, so that any clock reads the
    // same spectrum of the decoded song for the same time.
    void analyseAt(CSoundStream* stream, int64_t frame);
    // Moves the position to the song frame `frame` (clamped to the song), playing or not.
    bool setStreamFrame(CSoundStream* stream, int64_t frame);
    int mixingRate() const { return rate; }
    // CFrequencyAnalyser::binCount magnitudes from the last update, lowest frequencies first.
    const float* spectrum() const { return analyser.magnitudes(); }
    int lastError() const { return error; }
    // Closes the song and the device; start may be called again afterwards.
    void shutDown();

private:
    bool validStream(CSoundStream* handle);
    int64_t currentFrame(CSoundStream* handle);

    int rate = 0;
    int channels = 0;
    bool started = false;
    bool manualClock = false;
    int error = 0;
    std::unique_ptr<CSoundOutput> output;
    CManualOutput* manualOutput = nullptr;
    std::unique_ptr<CSoundStream> song;
    // Where the open song was decoded from, and that file's stamp before decoding.
    std::string songPath;
    FileStamp songStamp;
    CFrequencyAnalyser analyser;
};
