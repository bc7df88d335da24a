/*
 * Runs the `check` subcommand. It checks the demo's script, can write a timeline picture carrying
 * the song's band curves, can list one band's onsets, and then prints the report. addCheckCommand
 * binds the command-line options to a shared CheckOptions. When the command is chosen, it stores a
 * closure that calls runCheck later, which keeps parsing apart from running.
 */
#include "CheckCommand.h"

#include "BandCurves.h"
#include "DemoOwnFiles.h"
#include "NamedFileRecorder.h"
#include "OutputFile.h"
#include "ScriptCheck.h"
#include "ShownText.h"
#include "SongHits.h"
#include "TimelineSvg.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

namespace {

// Samples a second of the band curves: finer than any effect's fade, coarse enough for a
// picture of a long song.
const double bandSamplesPerSecond = 20;

}  // namespace

int runCheck(const CheckOptions& options, std::ostream& out, bool colour) {
    // It is held across the check. Its files() list is what DemoOwnFiles compares the timeline
    // path against.
    const NamedFileRecorder demoFiles;
    ScriptCheck checked = checkDemo(options.demoDir);
    // The status starts from the report. The steps below can set it to 1 but never lower it.
    int status = checked.report.exitStatus(options.strict);
    const auto say = [&out](const std::string& text) { out << "quorvane check: " << shownText(text) << "\n"; };
    if (!options.timelinePath.empty()) {
        const std::string clash = DemoOwnFiles(options.demoDir, demoFiles.files()).fileClash(options.timelinePath);
        if (!clash.empty()) {
            say("no timeline picture: " + clash);
            status = 1;
        } else if (!checked.timelineRead) {
            // An unread timeline is told of but leaves the status as it is, unlike a path clash or
            // a failed write.
            say("no timeline picture: the script's timeline could not be read");
        } else {
            if (!checked.songFile.empty()) {
                // With no decodable song, the picture is written without band curves.
                checked.timeline.bands = analyseSongBands(checked.songFile, bandSamplesPerSecond);
            }
            std::string failure;
            if (writeTimelineSvg(checked.timeline, options.timelinePath, failure)) {
                say("timeline written to " + options.timelinePath);
            } else {
                say("cannot write the timeline to " + options.timelinePath + " (" + failure + ")");
                status = 1;
            }
        }
    }
    // This remark is printed as it stands, not passed through shownText like the messages from
    // say.
    if (!checked.scriptRemark.empty()) out << "quorvane check: " << checked.scriptRemark << "\n";
    // Notes are hidden before the report prints, so only their listing is dropped.
    if (options.quietNotes) checked.report.hideNotes();
    // -1 means no band was asked for. CLI::Range keeps any band that is given within 0 to 9.
    if (options.hitsBand >= 0) {
        if (checked.songFile.empty()) {
            out << "quorvane check: no hits: the script's song does not decode\n";
            status = 1;
        } else {
            out << describeHits(options.hitsBand, songHits(checked.songFile, options.hitsBand), checked.tempo);
        }
    }
    checked.report.print(out, colour);
    return status;
}

void addCheckCommand(CLI::App& app, std::function<int()>& chosen) {
    auto options = std::make_shared<CheckOptions>();
    CLI::App* check = app.add_subcommand(
        "check",
        "Checks the demo's data/script.xml without playing it: no window, display or sound device.\n"
        "Prints each problem as FILE:LINE:COLUMN: error|warning|note: text; exit status 0 when clean, 1 on "
        "errors.");
    check->add_option("DEMO_DIR", options->demoDir, "the demo folder (holding data/script.xml)")
        ->check(CLI::ExistingDirectory);
    check->add_flag("--strict", options->strict, "warnings fail the check too");
    check
        ->add_option("--timeline", options->timelinePath,
                     "writes the timeline as an SVG picture: the effects by layer over time, their fades and "
                     "modulated bands, and the song's ten bands")
        ->type_name("FILE.svg")
        ->check(CLI::Validator([](std::string& text) { return outputNameProblem(text); }, "FILE.svg"));
    check->add_flag("--quiet-notes", options->quietNotes, "does not print notes (the summary still counts them)");
    // As compilers spell it: -Wno-notes.
    check
        ->add_option_function<std::string>(
            "-W", [options](const std::string&) { options->quietNotes = true; },
            "-Wno-notes: the same as --quiet-notes")
        ->check(CLI::IsMember({"no-notes"}));
    check
        ->add_option("--hits", options->hitsBand,
                     "lists the onsets the player finds in one band of the song (0 to 9), which hit0 to hit9 "
                     "follow, with their song times")
        ->type_name("BAND")
        ->check(CLI::Range(0, 9));
    // Parsing only stores the closure, and the caller runs it afterwards. The options sit in a
    // shared_ptr so they outlive this function.
    check->callback([options, &chosen]() {
        chosen = [options]() {
            const int status = runCheck(*options, std::cout, standardOutputShowsColour());
            std::cout.flush();
            return status;
        };
    });
}
