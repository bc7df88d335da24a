/*
 * Turns a bottom-up RGBA frame into a PNG and writes it to a new file. The rows are flipped and
 * the alpha dropped, then the picture is encoded through stb_image_write's callback into a byte
 * vector. Only after encoding succeeds is the file created, so a failed encoding never leaves a
 * file behind.
 */
#include "Screenshot.h"

#include <fcntl.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The write callback for stb: each chunk it emits is appended to the vector passed as `context`.
void appendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    bytes->insert(bytes->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
}

// The path must be longer than four characters, so a bare ".png" is refused.
bool endsWithPng(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
}

}  // namespace

bool writeScreenshot(const FramePixels& frame, const std::string& path, std::string& problem) {
    if (!endsWithPng(path)) {
        problem = "a screenshot is a .png file, not \"" + path + "\"";
        return false;
    }
    if (frame.rgba.empty()) {
        problem = "no frame has been drawn yet";
        return false;
    }
    // Top row first, as pictures are stored; the alpha channel is not part of the picture.
    const size_t rowBytes = static_cast<size_t>(frame.width) * 3;
    std::vector<unsigned char> upright(rowBytes * frame.height);
    for (int row = 0; row < frame.height; ++row) {
        // Output row `row` takes input row height-1-row: with a height of 3, output row 0 reads
        // input row 2.
        const unsigned char* source = &frame.rgba[static_cast<size_t>(frame.height - 1 - row) * frame.width * 4];
        unsigned char* target = &upright[row * rowBytes];
        for (int x = 0; x < frame.width; ++x) std::memcpy(target + x * 3, source + x * 4, 3);
    }
    std::vector<unsigned char> png;
    if (!stbi_write_png_to_func(appendBytes, &png, frame.width, frame.height, 3, upright.data(),
                                static_cast<int>(rowBytes))) {
        problem = "the picture cannot be encoded";
        return false;
    }
    // O_EXCL: a file that exists, or appears meanwhile, is never written over.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        problem = path + ": " + (errno == EEXIST ? std::string("exists: not written over") : std::strerror(errno));
        return false;
    }
    const bool written = ::write(descriptor, png.data(), png.size()) == static_cast<ssize_t>(png.size());
    // errno is saved before close can overwrite it, so a failed write reports its own error.
    const int writeError = errno;
    if (::close(descriptor) != 0 || !written) {
        problem = path + " cannot be written: " + std::strerror(written ? errno : writeError);
        std::remove(path.c_str());
        return false;
    }
    return true;
}
