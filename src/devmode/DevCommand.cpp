#include "DevCommand.h"

#include "DevSession.h"
#include "SongTimeText.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace {

// A song time: a number of seconds, 0 or more.
const CLI::Validator songTime([](std::string& text) { return songTimeProblem(text); }, "SECONDS");

}  // namespace

void addDevCommand(CLI::App& app, std::function<int()>& chosen) {
    auto options = std::make_shared<DevOptions>();
    CLI::App* dev = app.add_subcommand(
        "dev", "Plays the demo for its maker: Space pauses, Left/Right seek a second (Shift: ten), Home goes to the "
               "start, [ and ] mark a loop and L loops it, R reloads, F1 shows or hides the overlay, Escape quits.\n"
               "The demo reloads when its script or any file it names is saved, at the same song time.");
    dev->add_option("DEMO_DIR", options->demoDir, "the demo folder (holding data/script.xml)")
        ->check(CLI::ExistingDirectory);
    dev->add_option("--start", options->start, "song time to start at, in seconds (fractions kept)")->check(songTime);
    dev->callback([options, &chosen]() { chosen = [options]() { return runDev(*options); }; });
}
