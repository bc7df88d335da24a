/*
 * Writes each rendered frame as its own PNG and, at the end, the matching stretch of the song as a
 * 16-bit WAV, both into the claimed folder. writeFrame turns the bottom-up RGBA buffer into
 * top-down RGB and encodes it with stb into memory. It then writes the picture through OutputFile,
 * so the picture appears under its name only when whole. finish writes sound.wav covering exactly
 * the samples of the frames written. Once failureText is set, every later call returns false at
 * once, so the first failure is the one reported.
 */
#include "PngSequenceWriter.h"

#include "OutputFile.h"

#include <sndfile.h>
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

const char* const pngSequenceSoundName = "sound.wav";

std::string pngFrameName(int64_t frame) {
    char name[32];
    // %06lld pads to six digits but does not cut longer numbers: frame 42 gives "frame_000042.png"
    // and frame 1234567 gives "frame_1234567.png", which isCaptureFile also accepts.
    std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(frame));
    return name;
}

namespace {

// Where stb puts the encoded picture: at the end of a byte vector.
void appendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* first = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), first, first + size);
}

}  // namespace

PngSequenceWriter::PngSequenceWriter(std::string folder, int width, int height, const CaptureRange& range,
                                     const SoundSegment& sound)
    : folder(std::move(folder)), width(width), height(height), range(range), sound(sound) {}

bool PngSequenceWriter::writeFrame(const unsigned char* rgba) {
    if (!failureText.empty()) return false;
    // Top row first, as pictures are stored; the alpha channel is not part of the picture.
    uprightRgb.resize(static_cast<size_t>(width) * height * 3);
    for (int row = 0; row < height; ++row) {
        // Output row 0 reads the last row in memory; for a height of 480, output row 0 comes from
        // rgba row 479.
        const unsigned char* source = rgba + static_cast<size_t>(height - 1 - row) * width * 4;
        unsigned char* target = &uprightRgb[static_cast<size_t>(row) * width * 3];
        for (int x = 0; x < width; ++x) {
            target[x * 3 + 0] = source[x * 4 + 0];
            target[x * 3 + 1] = source[x * 4 + 1];
            target[x * 3 + 2] = source[x * 4 + 2];
        }
    }
    // png is reused between frames, so it is emptied before appendBytes adds the new picture.
    png.clear();
    OutputFile file((fs::path(folder) / pngFrameName(frames)).string(), true);
    if (!stbi_write_png_to_func(appendBytes, &png, width, height, 3, uprightRgb.data(), width * 3)) {
        failureText = "cannot encode " + file.targetPath();
        return false;
    }
    if (!file.open() || !file.write(png.data(), png.size()) || !file.commit()) {
        failureText = file.failure();
        return false;
    }
    // frames grows only after the picture is committed, so it counts only whole pictures and names
    // the next file.
    ++frames;
    bytes += png.size();
    return true;
}

bool PngSequenceWriter::finish(const std::function<bool()>& giveUp) {
    if (!failureText.empty()) return false;
    OutputFile file((fs::path(folder) / pngSequenceSoundName).string(), true);
    if (!file.open()) {
        failureText = file.failure();
        return false;
    }
    if (!writeSound(file.writingPath(), giveUp)) return false;
    if (!file.commit()) {
        failureText = file.failure();
        return false;
    }
    std::error_code ignored;
    bytes += fs::file_size(file.targetPath(), ignored);
    return true;
}

bool PngSequenceWriter::writeSound(const std::string& path, const std::function<bool()>& giveUp) {
    SF_INFO format{};
    format.samplerate = sound.rate();
    format.channels = sound.channels();
    format.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &format);
    if (!file) {
        failureText = "cannot write " + folder + "/" + pngSequenceSoundName + ": " + sf_strerror(nullptr);
        return false;
    }
    // The sound's length follows the frames, not the song: it is the samples spanned by the frames
    // written, and SoundSegment pads any part past the song's end with silence.
    const int64_t total = range.sampleAt(frames) - range.sampleAt(0);
    std::vector<int16_t> chunk(static_cast<size_t>(sound.rate()) * sound.channels());
    // Each chunk holds one second of sample frames; at 44100 Hz, 100000 samples go out as 44100,
    // 44100 and 11800.
    const int64_t chunkFrames = sound.rate();
    bool written = true;
    for (int64_t offset = 0; offset < total && written; offset += chunkFrames) {
        // giveUp is checked before each chunk, so stopping waits for at most one second of sound
        // to be written.
        if (giveUp && giveUp()) {
            sf_close(file);
            failureText = "interrupted while writing " + folder + "/" + pngSequenceSoundName;
            return false;
        }
        const int64_t count = std::min(chunkFrames, total - offset);
        sound.copy(offset, count, chunk.data());
        written = sf_writef_short(file, chunk.data(), count) == count;
    }
    // The error text is read before sf_close, because the handle cannot be asked once it is
    // closed.
    const std::string writeError = sf_strerror(file);
    const bool closed = sf_close(file) == 0;
    if (!written || !closed) {
        failureText = "cannot write " + folder + "/" + pngSequenceSoundName + ": " + writeError;
        return false;
    }
    return true;
}
