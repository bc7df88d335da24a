#include "CaptureRun.h"

#include "AsyncReadback.h"
#include "BackgroundWriter.h"
#include "CDemo.h"
#include "CaptureRange.h"
#include "DemoFolderEntry.h"
#include "DemoOwnFiles.h"
#include "EffectProfiler.h"
#include "FrameLoop.h"
#include "InterruptWatch.h"
#include "NamedFileRecorder.h"
#include "OutputFile.h"
#include "PngFolder.h"
#include "PngSequenceWriter.h"
#include "ProgressDisplay.h"
#include "ShownText.h"
#include "SoundSegment.h"
#include "VideoContainer.h"
#include "VideoEncoder.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace {

// Frames drawn ahead of the one being read back, and frames waiting for the writer.
const int readbackDepth = 3;
const size_t writerSlots = 3;
const size_t topCostRows = 10;

// Every message of the capture goes out this way.
void say(const std::string& text) {
    std::cout << "quorvane capture: " << shownText(text) << std::endl;
}

std::string rateText(const FrameRate& rate) {
    if (rate.denominator == 1) return std::to_string(rate.numerator) + " fps";
    char perSecond[32];
    // Three decimals for any real rate; a frame in many seconds keeps its figures.
    std::snprintf(perSecond, sizeof perSecond, rate.perSecond() >= 0.01 ? "%.3f" : "%.3g", rate.perSecond());
    return std::to_string(rate.numerator) + "/" + std::to_string(rate.denominator) + " fps (" + perSecond + ")";
}

std::string secondsText(double seconds) {
    char text[32];
    // Milliseconds for any song; a time past a day of song is shown as a power of ten.
    std::snprintf(text, sizeof text, seconds < 1e6 ? "%.3f s" : "%.4g s", seconds);
    return text;
}

// What is wrong with the targets before anything is made: a target that is one of the
// demo's own files, a container that cannot hold the video, or a profile written over the
// capture itself.
std::string targetProblem(const CaptureOptions& options, const DemoOwnFiles& demoFiles) {
    std::string failure;
    for (const std::string& path : {options.videoPath, options.profilePath}) {
        if (!path.empty() && !(failure = demoFiles.fileClash(path)).empty()) return failure;
    }
    if (!options.pngFolder.empty() && !(failure = demoFiles.folderClash(options.pngFolder)).empty()) return failure;
    VideoContainer container{};
    if (!options.videoPath.empty() && !videoContainerFor(options.videoPath, container, failure)) return failure;
    if (!options.profilePath.empty()) {
        const std::filesystem::path profile(options.profilePath);
        if (profile == options.videoPath) return "--profile names the video itself: give it a name of its own";
        if (!options.pngFolder.empty() && profile.parent_path() == options.pngFolder) {
            return "--profile names a file in the --png folder, which holds only the capture: put it elsewhere";
        }
    }
    return "";
}

// The targets can be written, checked before the demo takes its time to load; the PNG
// folder is claimed for this capture.
// Why frames of the script's screen size cannot be captured, or empty.
std::string frameSizeProblem(int width, int height) {
    if (width <= largestCaptureWidth && height <= largestCaptureHeight) return "";
    return "the script's screen size " + std::to_string(width) + "x" + std::to_string(height) +
           " is larger than the largest capture, " + std::to_string(largestCaptureWidth) + "x" +
           std::to_string(largestCaptureHeight) + "; give --size";
}

bool checkTargets(const CaptureOptions& options, PngFolder& pngFolder) {
    std::string failure;
    if (!options.pngFolder.empty() && !pngFolder.claim(failure)) {
        say(failure);
        return false;
    }
    for (const std::string& path : {options.videoPath, options.profilePath}) {
        if (path.empty()) continue;
        OutputFile probe(path, options.overwrite);
        if (!probe.open()) {
            say(probe.failure());
            return false;
        }
    }
    return true;
}

// The profile: its CSV written beside its target and named when complete, and the hook
// that times the effects into it.
class Profile {
public:
    Profile(const std::string& path, bool overwrite) : file(path, overwrite) {}

    bool open(const CDemo& demo) {
        if (!file.open()) {
            say(file.failure());
            return false;
        }
        csv.open(file.writingPath(), std::ios::trunc);
        profiler = std::make_unique<EffectProfiler>(demo.effects, csv);
        return true;
    }
    EffectProfiler* hook() { return profiler.get(); }
    bool finish() {
        csv.close();
        if (!csv) {
            say("cannot write " + file.targetPath());
            return false;
        }
        if (!file.commit()) {
            say(file.failure());
            return false;
        }
        profiler->writeTopCosts(std::cout, topCostRows);
        say("the time of every effect in every frame is in " + file.targetPath());
        return true;
    }

private:
    OutputFile file;
    std::ofstream csv;
    std::unique_ptr<EffectProfiler> profiler;
};

// The video encoder or the picture writer the options ask for; null, having said why,
// when it cannot be opened.
std::unique_ptr<CaptureOutput> openOutput(const CaptureOptions& options, int width, int height,
                                          const CaptureRange& range, const SoundSegment& sound) {
    if (options.videoPath.empty()) {
        return std::make_unique<PngSequenceWriter>(options.pngFolder, width, height, range, sound);
    }
    auto video =
        std::make_unique<VideoEncoder>(options.videoPath, options.overwrite, width, height, range, sound, options.crf);
    if (!video->open()) {
        say(video->failure());
        return nullptr;
    }
    return video;
}

void fillTimings(CaptureTimings& timings, const FrameLoopResult& loop, const BackgroundWriter& writer,
                 const CaptureOutput& output, double elapsed) {
    timings.frames = output.framesWritten();
    timings.totalSeconds = elapsed;
    timings.drawSeconds = loop.drawSeconds;
    timings.presentSeconds = loop.presentSeconds;
    timings.writerWaitSeconds = writer.waitingSeconds();
    timings.writerBusySeconds = writer.writingSeconds();
    if (const auto* encoder = dynamic_cast<const VideoEncoder*>(&output)) {
        timings.conversionSeconds = encoder->conversionSeconds();
        timings.encodingSeconds = encoder->encodingSeconds();
    }
}

void saySummary(const std::string& target, const CaptureRange& range, const CaptureOutput& output, double elapsed) {
    const int64_t frames = output.framesWritten();
    char summary[256];
    std::snprintf(summary, sizeof summary, "%lld frames, %s of video, %s, in %s at %.1f frames per second on average",
                  static_cast<long long>(frames), secondsText(range.duration(frames)).c_str(),
                  sizeText(output.bytesWritten()).c_str(), clockText(elapsed).c_str(),
                  elapsed > 0 ? frames / elapsed : 0.0);
    say("wrote " + target + ": " + summary);
}

}  // namespace

int runCapture(const CaptureOptions& asked, CaptureTimings* timings) {
    CaptureOptions options = asked;
    // Named from where the command was given, before the demo folder is entered.
    for (std::string* path : {&options.videoPath, &options.pngFolder, &options.profilePath}) {
        *path = absoluteOutputPath(*path);
    }
    const std::string demoFolder = absoluteOutputPath(options.demoDir.empty() ? "." : options.demoDir);
    if (options.to >= 0 && options.to <= options.from) {
        say("--to " + secondsText(options.to) + " is not after --from " + secondsText(options.from) +
            ": nothing to capture");
        return 1;
    }
    std::string problem = targetProblem(options, DemoOwnFiles(demoFolder));
    if (!problem.empty()) {
        say(problem);
        return 1;
    }
    PngFolder pngFolder(options.pngFolder, options.overwrite);
    if (!checkTargets(options, pngFolder)) return 1;
    if (!enterDemoFolder(options.demoDir)) return 1;
    // From here on, Ctrl-C finishes the frames done instead of losing them.
    const InterruptWatch interrupt;

    DemoOptions demoOptions;
    demoOptions.manualClock = true;
    demoOptions.loadPause = 0;
    demoOptions.hiddenWindow = true;
    demoOptions.offscreen = true;
    demoOptions.offscreenWidth = options.width;
    demoOptions.offscreenHeight = options.height;
    demoOptions.headlessWhenNoDisplay = true;
    demoOptions.printedOutputToLog = true;
    demoOptions.interrupt = &interrupt;
    // Refused before the song is looked at or anything loads.
    std::string sizeProblem;
    demoOptions.acceptFrameSize = [&sizeProblem](int width, int height) {
        sizeProblem = frameSizeProblem(width, height);
        return sizeProblem.empty();
    };
    CDemo demo(-1, -1, demoOptions);
    NamedFileRecorder demoFiles;
    const bool loaded = demo.loadScript("data/script.xml") >= 0;
    if (interrupt.requested()) {
        say("interrupted while loading: nothing was written");
        return interruptedStatus;
    }
    if (!sizeProblem.empty()) {
        say(sizeProblem);
        return 1;
    }
    if (!loaded) {
        say("the demo could not be loaded; log.txt in the demo folder says why");
        return 1;
    }
    // Now that the demo has named its files, none of them may be a target.
    problem = targetProblem(options, DemoOwnFiles(demoFolder, demoFiles.files()));
    if (!problem.empty()) {
        say(problem);
        return 1;
    }
    if (demo.render.drawsHeadless()) {
        say("no display (" + demo.render.noDisplayReason() + "): drawing headless with EGL");
    } else {
        const char* display = std::getenv("DISPLAY");
        say(std::string("drawing in a hidden window on display ") + (display ? display : "(the default)"));
    }
    const int width = demo.render.getWidth();
    const int height = demo.render.getHeight();
    const double songLength = demo.music.getLengthSeconds();
    if (options.from >= songLength) {
        say("--from " + secondsText(options.from) + " is not before the song's end at " + secondsText(songLength) +
            ": nothing to capture");
        return 1;
    }
    const double end = options.to >= 0 ? std::min(options.to, songLength) : songLength;
    // The last frame's sound runs on for a frame past the end: bounded by the span, so a
    // rate of one frame in a million seconds cannot ask for days of sound.
    if (1.0 / options.rate.perSecond() > end - options.from) {
        say("one frame at " + rateText(options.rate) + " lasts longer than the " + secondsText(end - options.from) +
            " captured; give a higher --fps");
        return 1;
    }
    std::string failure;
    if (!options.pngFolder.empty() && !pngFolder.clearEarlierCapture(failure)) {
        say(failure);
        return 1;
    }
    const CMusic::Samples song = demo.music.getSamples();
    const CaptureRange range = makeCaptureRange(options.from, end, options.rate, song.rate);
    const SoundSegment sound(song, range.sampleAt(0));
    const std::string target = options.videoPath.empty() ? options.pngFolder : options.videoPath;
    const std::unique_ptr<CaptureOutput> output = openOutput(options, width, height, range, sound);
    if (!output) return 1;
    std::unique_ptr<Profile> profile;
    if (!options.profilePath.empty()) {
        profile = std::make_unique<Profile>(options.profilePath, options.overwrite);
        if (!profile->open(demo)) return 1;
    }

    say("capturing " + std::to_string(range.frames) + " frames, song time " + secondsText(range.from) + " to " +
        secondsText(end) + ", " + rateText(range.rate) + ", " + std::to_string(width) + "x" + std::to_string(height) +
        ", to " + target);
    BackgroundWriter writer(*output, static_cast<size_t>(width) * height * 4, writerSlots);
    bool writerFailed = false;
    AsyncReadback readback([&](const unsigned char* rgba) { writerFailed = !writer.push(rgba) || writerFailed; });
    if (!readback.create(width, height, readbackDepth, failure)) {
        say(failure);
        return 1;
    }
    ProgressDisplay progress(std::cout, isatty(STDOUT_FILENO) != 0, range.frames);
    FrameLoopWatchers watchers;
    watchers.progress = &progress;
    watchers.interrupt = &interrupt;
    watchers.profiler = profile ? profile->hook() : nullptr;
    watchers.keepGoing = [&writerFailed] { return !writerFailed; };
    const FrameLoopResult loop = runFrameLoop(demo, range, readback, watchers);
    const bool written = writer.drain();
    progress.close();
    if (output->framesWritten() > 0) pngFolder.keep();
    if (readback.failed()) {
        say("the OpenGL driver could not hand a frame back; the capture stopped");
        return 1;
    }
    // A stop signal while the file is being finished gives up on it: the frames are done,
    // and the person wants the command to end now.
    const int signalsBeforeFinishing = interrupt.signals();
    const auto giveUp = [&interrupt, signalsBeforeFinishing] { return interrupt.signals() > signalsBeforeFinishing; };
    if (!written || (output->framesWritten() > 0 && !output->finish(giveUp))) {
        say(output->failure());
        return giveUp() ? interruptedStatus : 1;
    }
    if (output->framesWritten() == 0) {
        say("interrupted before the first frame: nothing was written");
        return interruptedStatus;
    }
    const double elapsed = progress.elapsedSeconds();
    if (timings) fillTimings(*timings, loop, writer, *output, elapsed);
    saySummary(target, range, *output, elapsed);
    if (profile && !profile->finish()) return 1;
    if (loop.interrupted) {
        say("interrupted: " + target + " holds the first " + std::to_string(output->framesWritten()) + " of " +
            std::to_string(range.frames) + " frames and their sound, complete");
        return interruptedStatus;
    }
    return 0;
}
