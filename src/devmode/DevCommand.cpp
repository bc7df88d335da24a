/*
 * Registers the dev subcommand on a CLI11 app. The options are parsed into one DevOptions shared
 * by the option callbacks and the subcommand callback, so the values read while parsing outlive
 * addDevCommand. When the command line picks the subcommand, its callback stores in `chosen` a
 * function that runs runDev on those options. Nothing runs until the caller calls it.
 */
#include "DevCommand.h"

#include "DevSession.h"
#include "SongTimeText.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

namespace {

// A song time: a number of seconds, 0 or more.
const CLI::Validator songTime([](std::string& text) { return songTimeProblem(text); }, "SECONDS");

// "640x480": a picture size of 16 to 4096 pixels a side.
bool readPictureSize(const std::string& text, int& width, int& height) {
    char separator = 0;
    char rest = 0;
    // Exactly three fields must be filled. A trailing character makes "640x480p" read four, and
    // "640 x480" fails because the separator read is a space. "640x480" gives width 640 and height
    // 480.
    const int read = std::sscanf(text.c_str(), "%d%c%d%c", &width, &separator, &height, &rest);
    if (read != 3 || separator != 'x') return false;
    return width >= 16 && height >= 16 && width <= 4096 && height <= 4096;
}

const CLI::Validator pictureSize(
    [](std::string& text) {
        int width = 0;
        int height = 0;
        return readPictureSize(text, width, height)
                   ? ""
                   : "a size like 640x480 (16 to 4096 a side) is needed, not \"" + text + "\"";
    },
    "WxH");

}  // namespace

void addDevCommand(CLI::App& app, std::function<int()>& chosen, ScriptRules rules) {
    auto options = std::make_shared<DevOptions>();
    options->scriptRules = std::move(rules);
    CLI::App* dev = app.add_subcommand(
        "dev",
        "Plays the demo for its maker beside a timeline and an inspector: Space pauses, Left/Right seek a "
        "second (Shift: ten), Home goes to the start, [ and ] mark a loop and L loops it, R reloads, F1 shows "
        "or hides the panels, Escape quits; a click on the timeline's ruler seeks.\n"
        "The demo reloads when its script or any file it names is saved, at the same song time.");
    dev->add_option("DEMO_DIR", options->demoDir, "the demo folder (holding data/script.xml)")
        ->check(CLI::ExistingDirectory);
    dev->add_option("--start", options->start, "song time to start at, in seconds (fractions kept)")->check(songTime);
    dev->add_option("--control", options->controlPath,
                    "a FIFO or a growing file of commands, one a line (standard input too, when it is no terminal): "
                    "seek SECONDS, pause, play, step FRAMES, select EFFECT, set EFFECT PARAM VALUE, undo, redo, "
                    "screenshot FILE.png, quit; each is answered with a line \"ok ...\" or \"error: ...\"")
        ->check(CLI::ExistingPath);
    dev->add_option_function<std::string>(
           "--size",
           [options](const std::string& text) { readPictureSize(text, options->pictureWidth, options->pictureHeight); },
           "the picture's size, drawn offscreen and shown scaled to fit (default: the script's)")
        ->check(pictureSize);
    // `chosen` is captured by reference, so the function the caller passed must still exist when
    // parsing runs this callback.
    dev->callback([options, &chosen]() { chosen = [options]() { return runDev(*options); }; });
}
