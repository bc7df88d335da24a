/*
 * Generates a sine tone and writes it through libsndfile. Frames are built one chunk at a time,
 * with each frame's value repeated on every channel. The loop stops at the first short write, and
 * success needs every write and sf_close to succeed.
 */
#include "SongWriter.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <vector>

bool writeToneSong(const std::string& path, const ToneSong& song) {
    SF_INFO info = {};
    info.samplerate = song.rate;
    info.channels = song.channels;
    info.format = song.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        return false;
    }
    const double pi = 3.14159265358979323846;
    const long chunkFrames = 4096;
    // Both lengths are rounded to whole frames: 2.5 s at 44100 Hz gives 110250 frames, and 1 s of
    // silence takes the first 44100.
    long frames = std::lround(song.seconds * song.rate);
    long silentFrames = std::lround(song.silence * song.rate);
    std::vector<float> chunk(size_t(chunkFrames) * song.channels);
    bool written = true;
    // In chunks: libvorbis's encoder crashes on one huge write.
    for (long first = 0; first < frames && written; first += chunkFrames) {
        long count = std::min(chunkFrames, frames - first);
        for (long i = 0; i < count; i++) {
            // Counting from the tone's own first frame makes its phase zero exactly where the
            // silence ends.
            long toneFrame = first + i - silentFrames;
            float value = toneFrame < 0
                              ? 0.0f
                              : float(song.amplitude * std::sin(2.0 * pi * song.frequency * toneFrame / song.rate));
            for (int c = 0; c < song.channels; c++) {
                chunk[size_t(i) * song.channels + c] = value;
            }
        }
        written = sf_writef_float(file, chunk.data(), count) == count;
    }
    // sf_close runs even after a failed write, so the file is closed either way.
    return sf_close(file) == 0 && written;
}
