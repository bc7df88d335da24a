#pragma once
#include <functional>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

// What `quorvane new` is asked to do.
struct NewDemoOptions {
    std::string demoDir;
    // The maker's song; empty for the generated sixteen-bar loop.
    std::string songPath;
    // The window size the script asks for.
    int width = 640;
    int height = 480;
};

// Writes a new demo folder that plays at once: the commented script, the loader and title
// pictures and the song. Refuses a folder that is not empty; on any failure removes what
// it wrote. Messages go to `out`; returns the exit status (0 made, 1 refused or failed).
int runNewDemo(const NewDemoOptions& options, std::ostream& out);

// Adds `quorvane new DIR [--song FILE] [--size WxH]`.
void addNewCommand(CLI::App& app, std::function<int()>& chosen);
