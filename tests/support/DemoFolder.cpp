#include "DemoFolder.h"

#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

DemoFolder::DemoFolder() {
    std::string pattern = (fs::temp_directory_path() / "quorvane-demo-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root = pattern;
    fs::create_directories(fs::path(root) / "data");
}

DemoFolder::~DemoFolder() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

void DemoFolder::writeFile(const std::string& relativePath, const std::string& text) const {
    const fs::path target = fs::path(root) / relativePath;
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << text;
}

void DemoFolder::writeSong(const std::string& relativePath, double seconds) const {
    const int rate = 44100;
    const int channels = 2;
    SF_INFO info = {};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    const fs::path target = fs::path(root) / relativePath;
    fs::create_directories(target.parent_path());
    SNDFILE* file = sf_open(target.c_str(), SFM_WRITE, &info);
    if (!file) throw std::runtime_error(std::string("sf_open failed: ") + sf_strerror(nullptr));
    const sf_count_t frames = static_cast<sf_count_t>(seconds * rate);
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    for (sf_count_t frame = 0; frame < frames; ++frame) {
        const float value = 0.2f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * frame / rate));
        for (int channel = 0; channel < channels; ++channel) samples[frame * channels + channel] = value;
    }
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
}

void DemoFolder::writeTga(const std::string& relativePath, int width, int height, unsigned char r,
                          unsigned char g, unsigned char b, unsigned char a) const {
    std::string bytes(18, '\0');
    bytes[2] = 2;  // uncompressed true colour
    bytes[12] = static_cast<char>(width & 0xff);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xff);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 32;
    bytes[17] = 8;  // eight alpha bits, origin at the lower left
    for (int i = 0; i < width * height; ++i) {
        bytes += static_cast<char>(b);
        bytes += static_cast<char>(g);
        bytes += static_cast<char>(r);
        bytes += static_cast<char>(a);
    }
    writeFile(relativePath, bytes);
}

std::vector<std::string> DemoFolder::readLines(const std::string& relativePath) const {
    std::ifstream in(fs::path(root) / relativePath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

DemoFolderEntered::DemoFolderEntered(const DemoFolder& folder) : previous(fs::current_path().string()) {
    fs::current_path(folder.path());
}

DemoFolderEntered::~DemoFolderEntered() {
    std::error_code ignored;
    fs::current_path(previous, ignored);
}
