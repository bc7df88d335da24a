#pragma once
#include <string>

// A file format that holds H.264 video with AAC sound, as FFmpeg's muxer names it.
struct VideoContainer {
    const char* muxer;
    // What a person calls it, for messages: "MP4".
    const char* name;
    // MP4 and QuickTime keep their index at the end unless told otherwise.
    bool movieAtoms;
};

// The container the name of a video file asks for, by its extension: .mp4 or .m4v (or no
// extension) MP4, .mov QuickTime, .mkv Matroska. False, with `failure` listing what
// works, for any other extension: a .gif or .avi named file must not quietly hold an MP4.
bool videoContainerFor(const std::string& path, VideoContainer& container, std::string& failure);
