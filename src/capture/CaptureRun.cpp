#include "CaptureRun.h"

#include "AsyncReadback.h"
#include "BackgroundWriter.h"
#include "CDemo.h"
#include "CaptureRange.h"
#include "DemoFolderEntry.h"
#include "EffectProfiler.h"
#include "FrameLoop.h"
#include "InterruptWatch.h"
#include "OutputFile.h"
#include "PngSequenceWriter.h"
#include "ProgressDisplay.h"
#include "SoundSegment.h"
#include "VideoEncoder.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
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
    std::cout << "quorvane capture: " << text << std::endl;
}

std::string rateText(const FrameRate& rate) {
    if (rate.denominator == 1) return std::to_string(rate.numerator) + " fps";
    char perSecond[32];
    std::snprintf(perSecond, sizeof perSecond, "%.3f", rate.perSecond());
    return std::to_string(rate.numerator) + "/" + std::to_string(rate.denominator) + " fps (" + perSecond + ")";
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", seconds);
    return text;
}

// The targets can be written, checked before the demo takes its time to load.
bool checkTargets(const CaptureOptions& options) {
    std::string failure;
    if (!options.pngFolder.empty() && !preparePngFolder(options.pngFolder, options.overwrite, failure)) {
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

// The profile's CSV, written beside its target and named when complete.
struct ProfileFile {
    ProfileFile(const std::string& path, bool overwrite) : file(path, overwrite) {}
    OutputFile file;
    std::ofstream csv;
};

}  // namespace

int runCapture(const CaptureOptions& asked, CaptureTimings* timings) {
    CaptureOptions options = asked;
    // Named from where the command was given, before the demo folder is entered.
    for (std::string* path : {&options.videoPath, &options.pngFolder, &options.profilePath}) {
        if (!path->empty()) *path = absoluteOutputPath(*path);
    }
    if (options.to >= 0 && options.to <= options.from) {
        say("--to " + secondsText(options.to) + " is not after --from " + secondsText(options.from) +
            ": nothing to capture");
        return 1;
    }
    if (!checkTargets(options)) return 1;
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
    CDemo demo(-1, -1, demoOptions);
    if (demo.loadScript("data/script.xml") < 0) {
        say("the demo could not be loaded; log.txt in the demo folder says why");
        return 1;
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
    const CMusic::Samples song = demo.music.getSamples();
    const CaptureRange range = makeCaptureRange(options.from, end, options.rate, song.rate);
    const SoundSegment sound(song, range.sampleAt(0));

    std::unique_ptr<CaptureOutput> output;
    const VideoEncoder* encoder = nullptr;
    std::string target;
    if (!options.videoPath.empty()) {
        auto video = std::make_unique<VideoEncoder>(options.videoPath, options.overwrite, width, height, range, sound,
                                                    options.crf);
        if (!video->open()) {
            say(video->failure());
            return 1;
        }
        encoder = video.get();
        output = std::move(video);
        target = options.videoPath;
    } else {
        output = std::make_unique<PngSequenceWriter>(options.pngFolder, width, height, range, sound);
        target = options.pngFolder;
    }

    std::unique_ptr<ProfileFile> profile;
    std::unique_ptr<EffectProfiler> profiler;
    if (!options.profilePath.empty()) {
        profile = std::make_unique<ProfileFile>(options.profilePath, options.overwrite);
        if (!profile->file.open()) {
            say(profile->file.failure());
            return 1;
        }
        profile->csv.open(profile->file.temporaryPath(), std::ios::trunc);
        profiler = std::make_unique<EffectProfiler>(demo.effects, profile->csv);
    }

    say("capturing " + std::to_string(range.frames) + " frames, song time " + secondsText(range.from) + " to " +
        secondsText(end) + ", " + rateText(range.rate) + ", " + std::to_string(width) + "x" +
        std::to_string(height) + ", to " + target);
    BackgroundWriter writer(*output, static_cast<size_t>(width) * height * 4, writerSlots);
    bool writerFailed = false;
    AsyncReadback readback([&](const unsigned char* rgba) { writerFailed = !writer.push(rgba) || writerFailed; });
    std::string failure;
    if (!readback.create(width, height, readbackDepth, failure)) {
        say(failure);
        return 1;
    }
    ProgressDisplay progress(std::cout, isatty(STDOUT_FILENO) != 0, range.frames);
    FrameLoopWatchers watchers;
    watchers.progress = &progress;
    watchers.interrupt = &interrupt;
    watchers.profiler = profiler.get();
    watchers.keepGoing = [&writerFailed] { return !writerFailed; };
    const FrameLoopResult result = runFrameLoop(demo, range, readback, watchers);
    const bool written = writer.drain();
    progress.close();
    if (readback.failed()) {
        say("the OpenGL driver lost a frame while handing it back; nothing was written to " + target);
        return 1;
    }
    if (!written) {
        say(output->failure());
        return 1;
    }
    if (output->framesWritten() == 0) {
        say("interrupted before the first frame: nothing was written");
        return interruptedStatus;
    }
    if (!output->finish()) {
        say(output->failure());
        return 1;
    }

    const double elapsed = progress.elapsedSeconds();
    const int64_t frames = output->framesWritten();
    if (timings) {
        timings->frames = frames;
        timings->totalSeconds = elapsed;
        timings->drawSeconds = result.drawSeconds;
        timings->presentSeconds = result.presentSeconds;
        timings->writerWaitSeconds = writer.waitingSeconds();
        timings->writerBusySeconds = writer.writingSeconds();
        timings->conversionSeconds = encoder ? encoder->conversionSeconds() : 0;
        timings->encodingSeconds = encoder ? encoder->encodingSeconds() : 0;
    }
    char summary[256];
    std::snprintf(summary, sizeof summary, "%lld frames, %s of video, %s, in %s at %.1f frames per second on average",
                  static_cast<long long>(frames), secondsText(range.duration(frames)).c_str(),
                  sizeText(output->bytesWritten()).c_str(), clockText(elapsed).c_str(),
                  elapsed > 0 ? frames / elapsed : 0.0);
    say("wrote " + target + ": " + summary);

    if (profile) {
        profile->csv.close();
        if (!profile->csv || !profile->file.commit()) {
            say(profile->csv ? profile->file.failure() : "cannot write " + options.profilePath);
            return 1;
        }
        profiler->writeTopCosts(std::cout, topCostRows);
        say("the time of every effect in every frame is in " + options.profilePath);
    }
    if (result.interrupted) {
        say("interrupted: " + target + " holds the first " + std::to_string(frames) + " of " +
            std::to_string(range.frames) + " frames, complete and playable");
        return interruptedStatus;
    }
    return 0;
}
