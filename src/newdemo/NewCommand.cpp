/*
 * Implements the `new` subcommand. addNewCommand registers its options with CLI11 and, once
 * parsing has checked the size and folder, stores a closure in `chosen` that later calls
 * runNewDemo. runNewDemo hands the options to a NewDemoWriter, which checks or creates the target
 * folder. It then writes data/, the song, the two pictures and the script, in that order, and
 * stops at the first failure. On failure it deletes what it wrote, using createdFolder to tell a
 * folder it made from an empty one it was given.
 */
#include "NewCommand.h"

#include "CSoundSystem.h"
#include "FrameSizeText.h"
#include "RegularFile.h"
#include "StarterDemo.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Songs are read as the player reads them, at its mixing rate, to learn their length.
constexpr int songCheckRate = 44100;
constexpr int songCheckChannels = 2;

// The length of a song the player can play, in seconds; 0 when it cannot play it.
double playableSongSeconds(const std::string& path) {
    CSoundSystem sound;
    sound.useManualClock();
    // A failed start and a stream that cannot be opened both give 0, which writeAll reads as a
    // song the player cannot play.
    if (!sound.start(songCheckRate, songCheckChannels)) return 0;
    CSoundStream* stream = sound.openStream(path);
    // The length comes in milliseconds: 32000 ms gives 32.0 s.
    const double seconds = stream ? sound.streamLengthMs(stream) / 1000.0 : 0;
    sound.shutDown();
    return seconds;
}

// The dot is kept: "Tune.MP3" gives ".mp3", so the copy is named data/song.mp3; a file with no
// extension gives "", so the copy is just data/song.
std::string lowerCaseExtension(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Binary mode writes the text's "\n" line ends unchanged; the stream's state after close reports a
// failure in opening, writing or flushing.
bool writeText(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    return bool(file);
}

// What a new demo folder holds, written one file at a time.
class NewDemoWriter {
public:
    NewDemoWriter(const NewDemoOptions& options, std::ostream& out) : options(options), out(out) {}

    int run() {
        const fs::path folder = options.demoDir;
        std::error_code error;
        // symlink_status does not follow links, so a symbolic link at the path counts as something
        // that is not a folder, even when it points at one.
        const fs::file_status status = fs::symlink_status(folder, error);
        if (fs::exists(status)) {
            if (!fs::is_directory(status)) return refuse(folder.string() + " exists and is not a folder");
            // When is_empty itself fails it returns false, so the folder is refused as not empty.
            if (!fs::is_empty(folder, error)) {
                return refuse(folder.string() + " is not empty: a new demo is written only into a new or empty folder");
            }
        } else {
            // Missing parent folders are created too, but only `folder` is recorded, so a later
            // cleanup removes that folder and leaves the parents.
            if (!fs::create_directories(folder, error))
                return refuse("cannot create " + folder.string() + ": " + error.message());
            createdFolder = true;
        }
        // Returns 0 or refuse's 1, which becomes the exit status.
        const int written = writeAll(folder);
        if (written != 0) removeWritten(folder);
        return written;
    }

private:
    int refuse(const std::string& why) {
        out << "quorvane new: " << why << "\n";
        return 1;
    }

    int writeAll(const fs::path& folder) {
        std::error_code error;
        // Every file below is written under data/, which is what lets removeWritten undo a partial
        // run in a folder that was given empty.
        const fs::path data = folder / "data";
        if (!fs::create_directory(data, error))
            return refuse("cannot create " + data.string() + ": " + error.message());

        StarterDemoPlan plan;
        plan.name = fs::absolute(folder).lexically_normal().filename().string();
        // absolute().lexically_normal() keeps a trailing separator, so "." run from /work/mydemo,
        // or "mydemo/", has an empty filename; the parent's name, "mydemo", is used instead.
        if (plan.name.empty()) plan.name = fs::absolute(folder).lexically_normal().parent_path().filename().string();
        plan.width = options.width;
        plan.height = options.height;
        // Only the generated loop has a known tempo; a maker's song leaves bpm at 0, so the script
        // omits the bpm parameter and the `beat` and `bar` names.
        if (options.songPath.empty()) {
            plan.songFile = "data/song.ogg";
            plan.songSeconds = starterSongSeconds;
            plan.bpm = starterSongBpm;
            if (!writeStarterSong((folder / plan.songFile).string())) return cannotWrite(folder / plan.songFile);
        } else {
            FileRead read = FileRead::Read;
            // The file is opened only to check that it is a readable regular file before the sound
            // system is started; the descriptor is closed at once.
            const int descriptor = openRegularFile(options.songPath, read);
            if (descriptor < 0) return refuse("cannot read the song " + options.songPath + ": " + fileReadReason(read));
            ::close(descriptor);
            plan.songSeconds = playableSongSeconds(options.songPath);
            // `<= 0` refuses a zero-length song as well as one the player cannot open.
            if (plan.songSeconds <= 0) return refuse(options.songPath + " is not a song the player can play");
            plan.songFile = "data/song" + lowerCaseExtension(options.songPath);
            fs::copy_file(options.songPath, folder / plan.songFile, error);
            if (error) return cannotWrite(folder / plan.songFile);
        }
        if (!writeStarterLoader((data / "loader.tga").string(), plan.name)) return cannotWrite(data / "loader.tga");
        if (!writeStarterTitle((data / "title.tga").string(), plan.name)) return cannotWrite(data / "title.tga");
        if (!writeText(data / "script.xml", starterScript(plan))) return cannotWrite(data / "script.xml");

        // songSeconds uses the stream's default formatting, e.g. "32" for the generated 16-bar
        // loop at 120 beats per minute.
        out << "quorvane new: made " << folder.string() << " (" << plan.songSeconds << " s of song)\n"
            << "  play it:      quorvane " << folder.string() << "\n"
            << "  develop it:   quorvane dev " << folder.string() << "   (reloads when data/script.xml is saved)\n"
            << "  check it:     quorvane check " << folder.string() << "\n";
        return 0;
    }

    int cannotWrite(const fs::path& path) { return refuse("cannot write " + path.string()); }

    // Only what this run wrote: the folder was empty or new.
    void removeWritten(const fs::path& folder) {
        std::error_code ignored;
        if (createdFolder) {
            fs::remove_all(folder, ignored);
        } else {
            // Every file writeAll makes lies under data/, so removing data/ returns the given
            // folder to empty.
            fs::remove_all(folder / "data", ignored);
        }
    }

    // Held by reference: the caller's options must outlive the writer, which runNewDemo ensures by
    // using it within one call.
    const NewDemoOptions& options;
    std::ostream& out;
    bool createdFolder = false;
};

}  // namespace

int runNewDemo(const NewDemoOptions& options, std::ostream& out) {
    return NewDemoWriter(options, out).run();
}

void addNewCommand(CLI::App& app, std::function<int()>& chosen) {
    // Shared, because CLI11 writes into these during parsing, after this function has returned,
    // and the closure stored in `chosen` keeps the options for the run.
    auto options = std::make_shared<NewDemoOptions>();
    auto sizeText = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand(
        "new",
        "Writes a new demo folder that plays at once: a commented format 2 script, a loader and a title "
        "picture, and a song (a generated sixteen-bar loop unless --song names one). The folder must be new "
        "or empty.");
    command->add_option("DEMO_DIR", options->demoDir, "the folder to make")->required();
    command->add_option("--song", options->songPath, "the demo's song (Ogg Vorbis, MP3, FLAC or WAV), copied in")
        ->type_name("FILE");
    command->add_option("--size", *sizeText, "the window size; default 640x480")->type_name("WxH");
    // `chosen` is captured by reference, so the caller's function object must outlive parsing; it
    // is set only when this subcommand is given and passes both checks.
    command->callback([options, sizeText, &chosen]() {
        // An empty --size keeps the 640x480 defaults in NewDemoOptions.
        if (!sizeText->empty() && !parseFrameSize(*sizeText, options->width, options->height)) {
            throw CLI::ValidationError("--size", "expects WIDTHxHEIGHT, each from 1 up to " +
                                                     std::to_string(largestCaptureWidth) + "x" +
                                                     std::to_string(largestCaptureHeight));
        }
        if (options->demoDir.empty()) throw CLI::ValidationError("DEMO_DIR", "names no folder");
        chosen = [options]() {
            const int status = runNewDemo(*options, std::cout);
            // Flushed so that the messages reach the terminal before the status is returned as the
            // exit code.
            std::cout.flush();
            return status;
        };
    });
}
