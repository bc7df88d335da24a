/*
 * Maps a video file name's extension, compared in lower case, to the FFmpeg muxer and display name
 * that should write it, through a fixed table.
 */
#include "VideoContainer.h"

#include <cctype>
#include <filesystem>

namespace {

struct Extension {
    const char* extension;
    VideoContainer container;
};

const Extension extensions[] = {
    {".mp4", {"mp4", "MP4", true}},
    {".m4v", {"mp4", "MP4", true}},
    {".mov", {"mov", "QuickTime", true}},
    {".mkv", {"matroska", "Matroska", false}},
};

}  // namespace

bool videoContainerFor(const std::string& path, VideoContainer& container, std::string& failure) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A name without an extension takes the table's first row, so "capture" is written as MP4.
    if (extension.empty()) {
        container = extensions[0].container;
        return true;
    }
    std::string known;
    for (const Extension& each : extensions) {
        if (extension == each.extension) {
            container = each.container;
            return true;
        }
        // If nothing matches, every extension has been appended by the end of the loop, so
        // "clip.avi" is told ".mp4, .m4v, .mov, .mkv".
        known += std::string(known.empty() ? "" : ", ") + each.extension;
    }
    failure = "a video of H.264 and AAC is written as " + known + " (or a name without an extension, as MP4), not " +
              extension + "; for pictures give --png";
    return false;
}
