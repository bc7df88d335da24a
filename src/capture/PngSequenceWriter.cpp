#include "PngSequenceWriter.h"

#include "OutputFile.h"

#include <sndfile.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

const char* const pngSequenceSoundName = "sound.wav";

std::string pngFrameName(int64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(frame));
    return name;
}

namespace {

// A file an earlier capture into the same folder wrote: sound.wav or frame_NNNNNN.png,
// with six digits or more.
bool isCaptureFile(const std::string& name) {
    const std::string prefix = "frame_";
    const std::string suffix = ".png";
    if (name == pngSequenceSoundName) return true;
    if (name.size() < prefix.size() + 6 + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return digits.find_first_not_of("0123456789") == std::string::npos;
}

// Where stb puts the encoded picture: at the end of a byte vector.
void appendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* first = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), first, first + size);
}

}  // namespace

bool preparePngFolder(const std::string& folder, bool overwrite, std::string& failure) {
    std::error_code error;
    if (fs::exists(folder, error) && !fs::is_directory(folder, error)) {
        failure = folder + " is a file, not a folder";
        return false;
    }
    fs::create_directories(folder, error);
    if (error) {
        failure = "cannot make the folder " + folder + ": " + error.message();
        return false;
    }
    std::vector<fs::path> earlier;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (isCaptureFile(entry.path().filename().string())) earlier.push_back(entry.path());
    }
    if (!earlier.empty() && !overwrite) {
        failure = folder + " holds an earlier capture; give --overwrite to replace it";
        return false;
    }
    for (const fs::path& path : earlier) {
        if (!fs::remove(path, error)) {
            failure = "cannot remove the earlier " + path.string() + ": " + error.message();
            return false;
        }
    }
    // Proves the folder can be written before any frame is drawn.
    OutputFile probe((fs::path(folder) / pngSequenceSoundName).string(), true);
    if (!probe.open()) {
        failure = probe.failure();
        return false;
    }
    return true;
}

PngSequenceWriter::PngSequenceWriter(std::string folder, int width, int height, const CaptureRange& range,
                                     const SoundSegment& sound)
    : folder(std::move(folder)), width(width), height(height), range(range), sound(sound) {}

bool PngSequenceWriter::writeFrame(const unsigned char* rgba) {
    if (!failureText.empty()) return false;
    // Top row first, as pictures are stored; the alpha channel is not part of the picture.
    uprightRgb.resize(static_cast<size_t>(width) * height * 3);
    for (int row = 0; row < height; ++row) {
        const unsigned char* source = rgba + static_cast<size_t>(height - 1 - row) * width * 4;
        unsigned char* target = &uprightRgb[static_cast<size_t>(row) * width * 3];
        for (int x = 0; x < width; ++x) {
            target[x * 3 + 0] = source[x * 4 + 0];
            target[x * 3 + 1] = source[x * 4 + 1];
            target[x * 3 + 2] = source[x * 4 + 2];
        }
    }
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
    ++frames;
    bytes += png.size();
    return true;
}

bool PngSequenceWriter::finish() {
    if (!failureText.empty()) return false;
    OutputFile file((fs::path(folder) / pngSequenceSoundName).string(), true);
    if (!file.open()) {
        failureText = file.failure();
        return false;
    }
    if (!writeSound(file.temporaryPath())) return false;
    if (!file.commit()) {
        failureText = file.failure();
        return false;
    }
    std::error_code ignored;
    bytes += fs::file_size(file.targetPath(), ignored);
    return true;
}

bool PngSequenceWriter::writeSound(const std::string& path) {
    SF_INFO format{};
    format.samplerate = sound.rate();
    format.channels = sound.channels();
    format.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &format);
    if (!file) {
        failureText = "cannot write " + folder + "/" + pngSequenceSoundName + ": " + sf_strerror(nullptr);
        return false;
    }
    const int64_t total = range.sampleAt(frames) - range.sampleAt(0);
    std::vector<int16_t> chunk(static_cast<size_t>(sound.rate()) * sound.channels());
    const int64_t chunkFrames = sound.rate();
    bool written = true;
    for (int64_t offset = 0; offset < total && written; offset += chunkFrames) {
        const int64_t count = std::min(chunkFrames, total - offset);
        sound.copy(offset, count, chunk.data());
        written = sf_writef_short(file, chunk.data(), count) == count;
    }
    const std::string writeError = sf_strerror(file);
    const bool closed = sf_close(file) == 0;
    if (!written || !closed) {
        failureText = "cannot write " + folder + "/" + pngSequenceSoundName + ": " + writeError;
        return false;
    }
    return true;
}
