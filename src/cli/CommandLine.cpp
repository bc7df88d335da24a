#include "CommandLine.h"

#include "CaptureCommand.h"
#include "CheckCommand.h"
#include "DevCommand.h"
#include "DevScriptRules.h"
#include "NewCommand.h"
#include "PlayCommand.h"
#include "ShownText.h"
#include "SongTimeText.h"
#include "Version.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <string>

// A song time: a number of seconds, 0 or more.
const CLI::Validator songTime([](std::string& text) { return songTimeProblem(text); }, "SECONDS");

int runCommandLine(int argc, char** argv) {
    CLI::App app{
        "quorvane plays a demo: the song, and the timeline of effects its data/script.xml describes.\n"
        "Without a demo folder it plays the one in the working directory."};
    app.set_version_flag("--version", std::string("quorvane ") + quorvaneVersion);
    // A wrong argument is repeated in the message: shown escaped, so it cannot drive the terminal.
    app.failure_message([](const CLI::App* failed, const CLI::Error& error) {
        return shownLines(CLI::FailureMessage::simple(failed, error));
    });

    PlayOptions play;
    app.add_option("DEMO_DIR", play.demoDir, "the demo folder (holding data/script.xml)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--start", play.start, "song time to start at, in seconds (fractions kept)")->check(songTime);
    // A tool named on the command line runs instead of the player.
    std::function<int()> tool;
    addCaptureCommand(app, tool);
    addCheckCommand(app, tool);
    addDevCommand(app, tool, devScriptProblems);
    addNewCommand(app, tool);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version end here too, with status 0; a wrong command line with 2.
        const int status = app.exit(error);
        return status == 0 ? 0 : 2;
    }
    if (tool) return tool();
    return runPlay(play);
}
