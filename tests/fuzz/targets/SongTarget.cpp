#include "CSoundSystem.h"
#include "FuzzBytes.h"
#include "FuzzDemoFolder.h"
#include "FuzzTargets.h"

#include <cstdio>

namespace {

constexpr int mixingRates[] = {22050, 44100, 48000};
constexpr int seeks = 3;

}  // namespace

// The input: the mixing rate and channels, three positions in milliseconds (some before
// the song, some past its end), then the song file. It is decoded as the player decodes
// it, then played on the manual clock, moved and analysed at each position.
int fuzzSong(const uint8_t* data, std::size_t size) {
    FuzzBytes input(data, size);
    const int rate = mixingRates[input.take<uint8_t>() % 3];
    const int channels = 1 + input.take<uint8_t>() % 2;
    int64_t positions[seeks];
    for (int64_t& position : positions) position = static_cast<int64_t>(input.takeBetween(-2000, 20000));
    const std::string path = writeFuzzFile("data/fuzzed-song", input.rest());

    CSoundSystem sound;
    sound.useManualClock();
    if (!sound.start(rate, channels)) return 0;
    CSoundStream* stream = sound.openStream(path);
    if (!stream) return 0;
    float heard = static_cast<float>(sound.streamLengthMs(stream));
    sound.playStream(stream);
    for (const int64_t position : positions) {
        sound.setStreamTime(stream, position);
        sound.setManualTime(position + 40);
        sound.update();
        heard += static_cast<float>(sound.streamTime(stream)) + sound.spectrum()[3];
        sound.analyseAt(stream, position * rate / 1000);
        heard += sound.spectrum()[0];
    }
    sound.pauseStream(stream);
    // Keeps the analysis from being optimised away.
    if (heard == -1.0f) std::puts("heard nothing");
    return 0;
}
