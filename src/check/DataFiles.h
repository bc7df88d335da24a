#pragma once
#include "LoadedDemo.h"

#include <cstdint>
#include <map>
#include <string>

// The files a script names, read as the player reads them: paths relative to the demo
// folder, only regular files, pictures through the player's own decoder, the song through
// the sound layer. For a demo a caller has loaded (`loaded`), nothing is decoded again:
// pictures are only opened, and the song's length is the loaded one.
class DataFiles {
public:
    explicit DataFiles(std::string demoDir, const LoadedDemo* loaded = nullptr);

    // The caller has loaded the demo: its shaders are compiled and its song analysed there.
    bool demoLoaded() const { return loaded != nullptr; }

    // The path to open for a path the script wrote.
    std::string resolve(const std::string& scriptPath) const;

    // Empty when the picture decodes (of a loaded demo: when it opens, undecoded);
    // otherwise why not: "cannot be read (not a regular file)", "cannot be decoded". Each
    // file is decoded once.
    std::string pictureProblem(const std::string& scriptPath);

    struct Size {
        std::string problem;  // as for pictures; empty when the size is known
        std::uint64_t bytes = 0;
    };
    // The size of a height map, without reading it.
    Size fileSize(const std::string& scriptPath) const;

    struct Song {
        std::string problem;  // empty when the song decodes
        double seconds = 0;   // its length, as the player's clock ends it
    };
    // Of a loaded demo, the song is only opened and its length is the loaded one.
    Song probeSong(const std::string& scriptPath) const;

    // For a path that names no file: `did you mean "data/title.tga"?` when a file in the
    // same folder has a close name; otherwise empty.
    std::string didYouMeanFile(const std::string& scriptPath) const;

private:
    std::string demoDir;
    const LoadedDemo* loaded;
    std::map<std::string, std::string> decodedPictures;
};
