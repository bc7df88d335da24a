#include "DataFiles.h"

#include "CSoundStream.h"
#include "PictureFile.h"
#include "RegularFile.h"
#include "SoundError.h"

#include <filesystem>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Without a driver to ask, pictures are judged by the bound of Mesa's llvmpipe.
const uint64_t pictureBudget = picturePixelBudget(readerTextureSide);

// The format the player decodes the song to; the length comes out the same at any rate.
constexpr int songRate = 44100;
constexpr int songChannels = 2;

std::string unreadable(FileRead status) {
    return "cannot be read (" + fileReadReason(status) + ")";
}

}  // namespace

DataFiles::DataFiles(std::string demoDir) : demoDir(std::move(demoDir)) {}

std::string DataFiles::resolve(const std::string& scriptPath) const {
    if (demoDir.empty()) return scriptPath;
    return (std::filesystem::path(demoDir) / scriptPath).string();
}

std::string DataFiles::pictureProblem(const std::string& scriptPath) {
    const auto known = decodedPictures.find(scriptPath);
    if (known != decodedPictures.end()) return known->second;
    std::vector<unsigned char> bytes;
    const FileRead read = readWholeFile(resolve(scriptPath), largestPictureFile(pictureBudget), bytes);
    TextureImage image;
    std::string problem;
    if (read != FileRead::Read) {
        problem = unreadable(read);
    } else if (!decodeImage(bytes.data(), bytes.size(), pictureBudget, image)) {
        problem = "cannot be decoded";
    }
    decodedPictures.emplace(scriptPath, problem);
    return problem;
}

DataFiles::Size DataFiles::fileSize(const std::string& scriptPath) const {
    FileRead status = FileRead::Read;
    const int descriptor = openRegularFile(resolve(scriptPath), status);
    if (descriptor < 0) return {unreadable(status), 0};
    struct stat info {};
    const bool known = ::fstat(descriptor, &info) == 0;
    ::close(descriptor);
    if (!known) return {unreadable(FileRead::ReadError), 0};
    return {"", static_cast<std::uint64_t>(info.st_size)};
}

DataFiles::Song DataFiles::probeSong(const std::string& scriptPath) const {
    const std::string path = resolve(scriptPath);
    // The decoder opens the path itself: first make sure it is a regular file, which a
    // named pipe that would block it forever is not.
    FileRead status = FileRead::Read;
    const int descriptor = openRegularFile(path, status);
    if (descriptor < 0) return {unreadable(status), 0};
    ::close(descriptor);
    CSoundStream stream;
    const int result = decodeSong(path, songRate, songChannels, stream);
    if (result != SOUND_OK) return {std::string("cannot be decoded (") + soundErrorText(result) + ")", 0};
    return {"", framesToMs(stream.frameCount(), songRate) / 1000.0};
}
