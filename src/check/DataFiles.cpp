#include "DataFiles.h"

#include "CSoundStream.h"
#include "DidYouMean.h"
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

// A folder of pictures holds tens of files; one of millions is not worth reading through.
constexpr std::size_t largestFolderListed = 4096;

// The format the player decodes the song to; the length comes out the same at any rate.
constexpr int songRate = 44100;
constexpr int songChannels = 2;

std::string unreadable(FileRead status) {
    return "cannot be read (" + fileReadReason(status) + ")";
}

}  // namespace

DataFiles::DataFiles(std::string demoDir, const LoadedDemo* loaded) : demoDir(std::move(demoDir)), loaded(loaded) {}

std::string DataFiles::resolve(const std::string& scriptPath) const {
    if (demoDir.empty()) return scriptPath;
    return (std::filesystem::path(demoDir) / scriptPath).string();
}

std::string DataFiles::pictureProblem(const std::string& scriptPath) {
    const auto known = decodedPictures.find(scriptPath);
    if (known != decodedPictures.end()) return known->second;
    if (loaded) {
        const Size opened = fileSize(scriptPath);
        decodedPictures.emplace(scriptPath, opened.problem);
        return opened.problem;
    }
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
    if (loaded) return {"", loaded->songSeconds};
    CSoundStream stream;
    const int result = decodeSong(path, songRate, songChannels, stream);
    if (result != SOUND_OK) return {std::string("cannot be decoded (") + soundErrorText(result) + ")", 0};
    return {"", framesToMs(stream.frameCount(), songRate) / 1000.0};
}

std::string DataFiles::didYouMeanFile(const std::string& scriptPath) const {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(resolve(scriptPath), error) || error) return "";
    const fs::path written(scriptPath);
    const fs::path folder = written.parent_path();
    std::vector<std::string> names;
    fs::directory_iterator entry(resolve(folder.empty() ? "." : folder.string()), error);
    for (; !error && entry != fs::directory_iterator() && names.size() < largestFolderListed; entry.increment(error)) {
        std::error_code kindError;
        if (entry->is_regular_file(kindError)) names.push_back(entry->path().filename().string());
    }
    const std::string closest = closestName(written.filename().string(), names);
    if (closest.empty()) return "";
    return "did you mean \"" + (folder / closest).generic_string() + "\"?";
}
