/*
 * Registers the capture subcommand on a CLI11 app. Its options fill one shared CaptureOptions, and
 * validators reject bad song times, frame rates, sizes and output names while the command line is
 * parsed. The subcommand's callback only stores in chosen a function that runs the capture, and
 * the caller runs it after parsing. The options are held by shared_ptr so that the lambdas CLI11
 * keeps can use them after this function returns.
 */
#include "CaptureCommand.h"

#include "CaptureOptions.h"
#include "CaptureRun.h"
#include "OutputFile.h"
#include "SongTimeText.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace {

// A CLI11 validator accepts on an empty string; any other string is shown as the error.
const CLI::Validator seconds([](std::string& text) { return songTimeProblem(text); }, "SECONDS");

const CLI::Validator frameRate(
    [](std::string& text) -> std::string {
        // The rate parsed here is thrown away; the --fps option function parses the text again
        // into the options.
        FrameRate rate;
        return parseFrameRate(text, rate) ? ""
                                          : "a frame rate like 60, 29.97 or 30000/1001 is needed, not \"" + text + "\"";
    },
    "FPS");

const CLI::Validator frameSize(
    [](std::string& text) -> std::string {
        int width = 0;
        int height = 0;
        return parseFrameSize(text, width, height)
                   ? ""
                   : "a size like 1920x1080, at most " + std::to_string(largestCaptureWidth) + "x" +
                         std::to_string(largestCaptureHeight) + ", is needed, not \"" + text + "\"";
    },
    "WxH");

// An empty name (an unset shell variable) would name the working folder, or the demo's.
const CLI::Validator outputName([](std::string& text) { return outputNameProblem(text); }, "FILE");

}  // namespace

void addCaptureCommand(CLI::App& app, std::function<int()>& chosen) {
    auto options = std::make_shared<CaptureOptions>();
    CLI::App* capture = app.add_subcommand(
        "capture",
        "Records the demo, frame-exact, to an MP4 video (H.264 and AAC) or to numbered PNG pictures with the "
        "song as WAV: frame n is drawn at song time FROM + n / FPS, however long it takes to draw. No sound is "
        "played and no window is shown.");
    capture->add_option("DEMO_DIR", options->demoDir, "the demo folder (holding data/script.xml)")
        ->check(CLI::ExistingDirectory);
    // Exactly one of --output or --png must be given.
    CLI::Option_group* outputs = capture->add_option_group("output", "where the capture goes (one of)");
    outputs->add_option("-o,--output", options->videoPath, "the video file to write: .mp4, .mov or .mkv")
        ->check(outputName);
    outputs->add_option("--png", options->pngFolder, "a folder for frame_000000.png... and sound.wav")
        ->check(outputName);
    outputs->require_option(1);
    // The option function runs only when --fps is given and after the check passes, so the parse
    // inside it succeeds; otherwise the rate keeps its CaptureOptions default.
    capture
        ->add_option_function<std::string>(
            "--fps", [options](const std::string& text) { parseFrameRate(text, options->rate); },
            "frames per second, a fraction kept exact (60000/1001); default 60")
        ->check(frameRate);
    capture
        ->add_option_function<std::string>(
            "--size", [options](const std::string& text) { parseFrameSize(text, options->width, options->height); },
            "the frame size; default the script's window size")
        ->check(frameSize);
    capture->add_option("--from", options->from, "song time of the first frame, in seconds; default 0")->check(seconds);
    capture->add_option("--to", options->to, "song time to end before, in seconds; default the song's end")
        ->check(seconds);
    // The range is inclusive at both ends.
    capture->add_option("--crf", options->crf, "video quality, 0 (lossless) to 51 (worst); default 18")
        ->check(CLI::Range(0, 51));
    capture->add_flag("--overwrite", options->overwrite, "replace an existing video, profile or earlier PNG capture");
    capture
        ->add_option("--profile", options->profilePath,
                     "a CSV file of the time every effect took in every frame; the costliest are listed at the "
                     "end")
        ->check(outputName);
    // The callback runs only when "capture" is on the command line; chosen is captured by
    // reference, so it must outlive parsing.
    capture->callback([options, &chosen] { chosen = [options] { return runCapture(*options); }; });
}
