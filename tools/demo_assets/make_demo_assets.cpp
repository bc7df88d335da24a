// Makes the sample demo's data folder: make_demo_assets <demo folder>
// Reads <demo folder>/script.xml and writes <demo folder>/data/: the script and the shaders
// beside it, the song, the loader picture, the pictures, the flip-book, the snow flake and
// the tube height maps.
// Everything is computed here; the same files come out on every run.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "HeightMaps.h"
#include "OggVorbisFile.h"
#include "Pictures.h"
#include "Song.h"

namespace fs = std::filesystem;

namespace {

constexpr int raysFrameCount = 8;

struct Asset {
    std::string name;
    std::function<bool(const std::string&)> write;
};

std::vector<Asset> assets() {
    std::vector<Asset> list = {
        {"song.ogg", [](const std::string& path) { return writeOggVorbis(composeSong(), path); }},
        {"loader.tga", writeLoaderPicture},
        {"title.tga", writeTitlePicture},
        {"greetings.tga", writeGreetingsBanner},
        {"horizon.png", writeHorizonPicture},
        {"flake.tga", writeSnowFlake},
        {"dots.tga", writeDotMatrixPicture},
        {"credits.raw", [](const std::string& path) { return makeCreditsMap().save(path); }},
        {"greetings.raw", [](const std::string& path) { return makeGreetingsMap().save(path); }},
    };
    for (int frame = 0; frame < raysFrameCount; ++frame)
        list.push_back({"rays" + std::to_string(frame) + ".tga",
                        [frame](const std::string& path) { return writeRaysFrame(path, frame, raysFrameCount); }});
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <demo folder>\n", argv[0]);
        return 2;
    }
    const fs::path demoFolder = argv[1];
    const fs::path script = demoFolder / "script.xml";
    const fs::path dataFolder = demoFolder / "data";
    if (!fs::is_regular_file(script)) {
        std::fprintf(stderr, "no script at %s\n", script.c_str());
        return 1;
    }
    std::error_code error;
    fs::create_directories(dataFolder, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", dataFolder.c_str(), error.message().c_str());
        return 1;
    }
    fs::copy_file(script, dataFolder / "script.xml", fs::copy_options::overwrite_existing, error);
    if (error) {
        std::fprintf(stderr, "cannot copy %s: %s\n", script.c_str(), error.message().c_str());
        return 1;
    }
    // Shaders are written by hand beside the script, like it, and go into data/ with it.
    for (const fs::directory_entry& entry : fs::directory_iterator(demoFolder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".frag") continue;
        fs::copy_file(entry.path(), dataFolder / entry.path().filename(), fs::copy_options::overwrite_existing, error);
        if (error) {
            std::fprintf(stderr, "cannot copy %s: %s\n", entry.path().c_str(), error.message().c_str());
            return 1;
        }
    }
    for (const Asset& asset : assets()) {
        const fs::path path = dataFolder / asset.name;
        if (!asset.write(path.string())) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("sample demo made in %s\n", dataFolder.c_str());
    return 0;
}
