/*
 * Builds a throwaway demo folder inside a scratch directory. Every writer resolves its relative
 * path against root and creates any missing parent folders first. Songs and pictures come from the
 * shared tone and TGA writers, and failure to write one throws. DemoFolderEntered switches the
 * working directory to the folder and puts the previous one back when destroyed.
 */
#include "DemoFolder.h"

#include "TgaFile.h"

#include <sndfile.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

DemoFolder::DemoFolder() {
    const fs::path data = scratch.path("data");
    fs::create_directories(data);
    // root is the folder that holds data/, so relative paths such as "data/script.xml" land inside
    // it.
    root = data.parent_path().string();
}

void DemoFolder::writeFile(const std::string& relativePath, const std::string& text) const {
    const fs::path target = fs::path(root) / relativePath;
    // Parents are created first, so nested relative paths need no setup from the test.
    fs::create_directories(target.parent_path());
    // Binary mode writes the bytes unchanged, CR included, and trunc makes a rewrite replace the
    // old content.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << text;
}

void DemoFolder::writeSong(const std::string& relativePath, double seconds) const {
    const fs::path target = fs::path(root) / relativePath;
    fs::create_directories(target.parent_path());
    // Throws so a test stops at once instead of running on with a missing song.
    if (!writeToneSong(target.string(), ToneSong{SF_FORMAT_WAV | SF_FORMAT_PCM_16, seconds})) {
        throw std::runtime_error("cannot write " + target.string());
    }
}

void DemoFolder::writeTga(const std::string& relativePath, int width, int height, unsigned char r, unsigned char g,
                          unsigned char b, unsigned char a) const {
    const fs::path target = fs::path(root) / relativePath;
    fs::create_directories(target.parent_path());
    const Rgba colour = {r, g, b, a};
    TgaFormat format;
    format.bitsPerPixel = 32;
    if (!::writeTga(
            target.string(), width, height, [&](unsigned, unsigned) { return colour; }, format)) {
        throw std::runtime_error("cannot write " + target.string());
    }
}

std::vector<std::string> DemoFolder::readLines(const std::string& relativePath) const {
    // A missing file gives an empty vector, since the first getline already fails.
    std::ifstream in(fs::path(root) / relativePath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The previous directory is captured in the initialiser, before the change.
DemoFolderEntered::DemoFolderEntered(const DemoFolder& folder) : previous(fs::current_path().string()) {
    fs::current_path(folder.path());
}

DemoFolderEntered::~DemoFolderEntered() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when the previous directory
    // cannot be entered.
    fs::current_path(previous, ignored);
}
