// What `quorvane new` writes: a small demo that plays at once and shows the script's main
// ideas, for a maker to change.
#pragma once
#include <string>

struct StarterDemoPlan {
    std::string name;  // the demo's title, also written on its pictures
    int width = 640;
    int height = 480;
    std::string songFile;    // the song's path as the script names it, e.g. "data/song.ogg"
    double songSeconds = 0;  // the timeline spans the song
    double bpm = 0;          // 0 when the tempo is unknown (a maker's own song)
};

// The commented format 2 script of a new demo.
std::string starterScript(const StarterDemoPlan& plan);

// The generated song: sixteen bars at 120 beats per minute in A minor that loop seamlessly.
constexpr double starterSongBpm = 120.0;
constexpr double starterSongSeconds = 16 * 4 * 60.0 / starterSongBpm;
bool writeStarterSong(const std::string& path);

// The loading screen and the title picture; false when the file cannot be written.
bool writeStarterLoader(const std::string& path, const std::string& name);
bool writeStarterTitle(const std::string& path, const std::string& name);
