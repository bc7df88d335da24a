#include "CaptureDemo.h"
#include "PlayerProcess.h"
#include "ScratchDir.h"
#include "VideoReader.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stb_image.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Names of the files in `folder`, sorted.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Temporary files a capture left behind (they start with a dot).
std::vector<std::string> leftovers(const fs::path& folder) {
    std::vector<std::string> hidden;
    for (const std::string& name : namesIn(folder)) {
        if (name[0] == '.') hidden.push_back(name);
    }
    return hidden;
}

// The capture demo, and a scratch folder as the working directory, where the tests'
// relative output paths land.
class CaptureCommand : public testing::Test {
protected:
    void SetUp() override { writeCaptureDemo(demo, 2.0); }

    PlayerRun capture(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"capture", demo.path()});
        // Without a display: the capture needs none.
        return runPlayer({arguments, work.path(""), {"DISPLAY"}}, std::chrono::seconds(120));
    }
    fs::path at(const std::string& name) const { return work.path(name); }

    DemoFolder demo;
    ScratchDir work;
};

TEST_F(CaptureCommand, TwoPngCapturesAreTheSameBytes) {
    for (const char* folder : {"first", "second"}) {
        const PlayerRun run = capture({"--png", folder, "--fps", "30"});
        ASSERT_EQ(run.status, 0) << run.output;
    }
    const std::vector<std::string> names = namesIn(at("first"));
    ASSERT_EQ(names.size(), 61u);  // 60 pictures and sound.wav
    EXPECT_EQ(names, namesIn(at("second")));
    for (const std::string& name : names) {
        EXPECT_TRUE(fileBytes(at("first") / name) == fileBytes(at("second") / name)) << name << " differs";
    }
}

// Shaders, their sound texture and their feedback draw the same bytes on every run too.
TEST_F(CaptureCommand, TwoPngCapturesOfTheShaderSampleAreTheSameBytes) {
    for (const char* folder : {"first", "second"}) {
        const PlayerRun run = runPlayer({{"capture", QUORVANE_SAMPLE_DEMO_SHADER, "--png", folder, "--fps", "10",
                                          "--size", "320x240", "--from", "47.6", "--to", "48.6"},
                                         work.path("")},
                                        std::chrono::seconds(120));
        ASSERT_EQ(run.status, 0) << run.output;
    }
    const std::vector<std::string> names = namesIn(at("first"));
    ASSERT_EQ(names.size(), 11u);  // 10 pictures and sound.wav
    for (const std::string& name : names) {
        EXPECT_TRUE(fileBytes(at("first") / name) == fileBytes(at("second") / name)) << name << " differs";
    }
}

// Read back with libavformat: the size, the declared rate, the frames, a video and a
// sound of the same length to the sample, and the tone starting where the song has it.
TEST_F(CaptureCommand, VideosHoldEveryFrameAndTheSoundOfTheSameSpan) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        int width;
        int height;
        int rateNumerator;
        int rateDenominator;
        int64_t frames;
        size_t samples;
    };
    const Case cases[] = {
        {"30 fps at the script's size", {"--fps", "30"}, 160, 120, 30, 1, 60, 88200},
        {"NTSC's 29.97 fps", {"--fps", "30000/1001"}, 160, 120, 30000, 1001, 60, 88288},
        // 57 frames of 1001/30000 s are 1.9019 s: not a whole number of milliseconds.
        {"NTSC's rate, ending early", {"--fps", "30000/1001", "--to", "1.9"}, 160, 120, 30000, 1001, 57, 83874},
        {"a range inside the song", {"--fps", "30", "--from", "0.25", "--to", "1.25"}, 160, 120, 30, 1, 30, 44100},
        {"larger than the X screen",
         {"--fps", "10", "--size", "1600x1200", "--from", "0.3", "--to", "0.8"},
         1600,
         1200,
         10,
         1,
         5,
         22050},
        {"a range past the song's end", {"--fps", "24", "--from", "1.5", "--to", "9"}, 160, 120, 24, 1, 12, 22050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = {"-o", "video.mp4", "--overwrite"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const PlayerRun run = capture(arguments);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(leftovers(work.path("")).empty());

        const VideoContents video = readVideo(at("video.mp4").string());
        ASSERT_TRUE(video.opened) << video.failure;
        EXPECT_EQ(video.videoStreams, 1);
        EXPECT_EQ(video.audioStreams, 1);
        EXPECT_EQ(video.width, c.width);
        EXPECT_EQ(video.height, c.height);
        EXPECT_EQ(video.rateNumerator, c.rateNumerator);
        EXPECT_EQ(video.rateDenominator, c.rateDenominator);
        EXPECT_EQ(video.decodedFrames, c.frames);
        EXPECT_NEAR(video.videoSeconds, double(c.frames) * c.rateDenominator / c.rateNumerator, 1e-6);
        EXPECT_EQ(video.sampleRate, 44100);
        EXPECT_EQ(video.channels, 2);
        EXPECT_EQ(video.soundSamples, static_cast<int64_t>(c.samples));
        // All of it decodes; past it at most the padding of AAC's last 1024-sample frame.
        EXPECT_GE(video.sound.size(), c.samples);
        EXPECT_LT(video.sound.size(), c.samples + 1024);
    }
}

// The sound is in step with the picture: the song's silence, then its tone from 0.5 s of
// song time on, at the same place in the video whatever the first frame's time.
TEST_F(CaptureCommand, TheToneStartsWhereTheSongHasIt) {
    for (const char* from : {"0", "0.2"}) {
        SCOPED_TRACE(std::string("from ") + from);
        const PlayerRun run = capture({"-o", "video.mp4", "--overwrite", "--fps", "25", "--from", from});
        ASSERT_EQ(run.status, 0) << run.output;
        const VideoContents video = readVideo(at("video.mp4").string());
        ASSERT_TRUE(video.opened) << video.failure;
        // Windows of 10 ms just before and just after the onset, 5 ms away from it.
        const size_t onset = static_cast<size_t>(std::lround((toneStart - std::atof(from)) * 44100));
        EXPECT_LT(tonePower(video.sound, onset - 220 - 441, 441, toneFrequency, 44100), 1e-4);
        EXPECT_GT(tonePower(video.sound, onset + 220, 441, toneFrequency, 44100), 0.04);
        EXPECT_GT(tonePower(video.sound, onset + 22050, 4410, toneFrequency, 44100), 0.05);
        EXPECT_LT(tonePower(video.sound, onset + 22050, 4410, toneFrequency * 1.5, 44100), 1e-4);
    }
}

// The video's picture, decoded and converted back to RGB, is the PNG picture of the same
// frame up to what H.264 at the default quality loses.
TEST_F(CaptureCommand, DecodedFrameLooksLikeThePngPicture) {
    ASSERT_EQ(capture({"-o", "video.mp4", "--fps", "30"}).status, 0);
    ASSERT_EQ(capture({"--png", "frames", "--fps", "30"}).status, 0);
    const int frame = 45;  // the blue plane half faded out over the red, the square moved
    const VideoContents video = readVideo(at("video.mp4").string(), frame);
    ASSERT_EQ(video.keptRgb.size(), size_t(demoWidth * demoHeight * 3));
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* picture =
        stbi_load((at("frames") / "frame_000045.png").string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(picture, nullptr);
    double difference = 0;
    for (size_t i = 0; i < video.keptRgb.size(); ++i) difference += std::abs(int(video.keptRgb[i]) - int(picture[i]));
    // The middle of the square, away from its edges where chroma subsampling blurs.
    const size_t square = (static_cast<size_t>(demoHeight / 2 - 25) * demoWidth + demoWidth / 2 + 5) * 3;
    const int green = picture[square + 1];
    const int decodedGreen = video.keptRgb[square + 1];
    stbi_image_free(picture);
    EXPECT_LT(difference / video.keptRgb.size(), 2.0);
    EXPECT_NEAR(decodedGreen, green, 6);
    EXPECT_GT(green, 200);
}

// The profile has a row for every effect drawn in every frame, with its id, type and
// layer, and the run ends with the table of the costliest effects.
TEST_F(CaptureCommand, ProfileTimesEveryEffectOfEveryFrame) {
    const PlayerRun run = capture({"--png", "frames", "--fps", "30", "--profile", "costs.csv"});
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream csv(at("costs.csv"));
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line, "frame,time,effect,id,type,layer,milliseconds");
    const std::map<std::string, std::string> layers = {{"clear", "0"}, {"red", "1"}, {"blue", "2"}, {"square", "3"}};
    std::map<std::string, int> rows;
    int blueFrom = -1;
    while (std::getline(csv, line)) {
        std::vector<std::string> fields;
        std::stringstream row(line);
        for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
        ASSERT_EQ(fields.size(), 7u) << line;
        ASSERT_EQ(layers.count(fields[3]), 1u) << line;
        EXPECT_EQ(fields[5], layers.at(fields[3])) << line;
        EXPECT_GE(std::atof(fields[6].c_str()), 0) << line;
        EXPECT_NEAR(std::atof(fields[1].c_str()), std::atoi(fields[0].c_str()) / 30.0, 1e-6) << line;
        if (fields[3] == "blue" && blueFrom < 0) blueFrom = std::atoi(fields[0].c_str());
        ++rows[fields[3]];
    }
    EXPECT_EQ(rows, (std::map<std::string, int>{{"clear", 60}, {"red", 60}, {"blue", 30}, {"square", 60}}));
    EXPECT_EQ(blueFrom, 30);
    EXPECT_NE(run.output.find("Effects that cost most"), std::string::npos) << run.output;
    // Types by their script keywords.
    for (const char* shown : {"square", " image ", " colorplane ", "clear"}) {
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << " missing from\n" << run.output;
    }
}

// An existing file or an earlier capture is never replaced without --overwrite.
TEST_F(CaptureCommand, ExistingOutputIsKeptWithoutOverwrite) {
    struct Case {
        std::vector<std::string> arguments;
        const char* existing;
    };
    const Case cases[] = {
        {{"-o", "video.mp4"}, "video.mp4"},
        {{"--png", "frames"}, "frames/frame_000000.png"},
        {{"--png", "frames"}, "frames/sound.wav"},
        {{"-o", "other.mp4", "--profile", "costs.csv"}, "costs.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.existing);
        fs::create_directories(at(c.existing).parent_path());
        std::ofstream(at(c.existing)) << "keep me";
        const PlayerRun run = capture(c.arguments);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("give --overwrite to replace it"), std::string::npos) << run.output;
        EXPECT_EQ(fileBytes(at(c.existing)), "keep me");
        EXPECT_FALSE(fs::exists(at("other.mp4")));
        EXPECT_TRUE(leftovers(at(c.existing).parent_path()).empty());

        std::vector<std::string> again = c.arguments;
        again.push_back("--overwrite");
        const PlayerRun replaced = capture(again);
        EXPECT_EQ(replaced.status, 0) << replaced.output;
        EXPECT_NE(fileBytes(at(c.existing)), "keep me");
        fs::remove_all(at("frames"));
    }
}

// Ctrl-C, SIGTERM and SIGHUP (the terminal closed) stop the capture after the frame it is
// drawing and complete a playable video of the frames done, saying so.
TEST_F(CaptureCommand, InterruptLeavesAPlayableVideoOfTheFramesDone) {
    DemoFolder longDemo;
    writeCaptureDemo(longDemo, 120.0);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        fs::remove(at("video.mp4"));
        PlayerProcess process({{"capture", longDemo.path(), "-o", "video.mp4", "--fps", "60"}, work.path("")});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (process.output().find("capturing") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        process.sendSignal(signal);
        ASSERT_EQ(process.waitForExit(std::chrono::seconds(60)), 130) << process.output();
        EXPECT_NE(process.output().find("interrupted: "), std::string::npos) << process.output();
        EXPECT_TRUE(leftovers(work.path("")).empty());

        const VideoContents video = readVideo(at("video.mp4").string());
        ASSERT_TRUE(video.opened) << video.failure;
        EXPECT_GT(video.decodedFrames, 0);
        EXPECT_LT(video.decodedFrames, 7200);
        EXPECT_NEAR(video.videoSeconds, video.decodedFrames / 60.0, 1e-6);
        EXPECT_EQ(video.soundSamples, video.decodedFrames * 735);
        EXPECT_NE(process.output().find("holds the first " + std::to_string(video.decodedFrames) + " of 7200 frames"),
                  std::string::npos)
            << process.output();
    }
}

// A second capture into a folder another capture is writing is refused: their frames
// would mix. The first one's pictures are left as they are.
TEST_F(CaptureCommand, ASecondPngCaptureIntoTheSameFolderIsRefused) {
    DemoFolder longDemo;
    writeCaptureDemo(longDemo, 120.0);
    PlayerProcess first({{"capture", longDemo.path(), "--png", "frames", "--fps", "10"}, work.path("")});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (first.output().find("capturing") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const PlayerRun second = capture({"--png", "frames", "--fps", "30", "--overwrite"});
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_NE(second.output.find("another capture is writing into " + at("frames").string()), std::string::npos)
        << second.output;
    first.sendSignal(SIGINT);
    ASSERT_EQ(first.waitForExit(std::chrono::seconds(60)), 130) << first.output();
    const std::vector<std::string> names = namesIn(at("frames"));
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names.back(), "sound.wav");
    EXPECT_EQ(names[names.size() - 2], "frame_" + std::string(6 - std::to_string(names.size() - 2).size(), '0') +
                                           std::to_string(names.size() - 2) + ".png")
        << "the frames are one capture's, numbered without a gap";
}

// No output may be one of the demo's own files, --overwrite or not: its script, song,
// pictures and folders stay as they are, also those known only once the demo is loaded.
TEST_F(CaptureCommand, TheDemosOwnFilesAreNeverOutputs) {
    const std::vector<std::string> demoFiles = {"data/script.xml", "data/song.wav", "data/square.tga"};
    std::map<std::string, std::string> before;
    for (const std::string& name : demoFiles) before[name] = fileBytes(fs::path(demo.path()) / name);
    const std::string data = demo.path() + "/data";
    const std::vector<std::vector<std::string>> cases = {
        {"-o", data + "/script.xml"},
        {"-o", "video.mp4", "--profile", data + "/song.wav"},
        {"-o", "video.mp4", "--profile", data + "/../data/square.tga"},
        {"-o", data},
        {"--png", data},
        {"--png", demo.path()},
        {"-o", "video.mp4", "--profile", data + "/square.tga"},
    };
    for (std::vector<std::string> arguments : cases) {
        arguments.push_back("--overwrite");
        SCOPED_TRACE(testing::PrintToString(arguments));
        const PlayerRun run = capture(arguments);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("a command never writes over a demo's own files"), std::string::npos) << run.output;
        for (const std::string& name : demoFiles) {
            EXPECT_TRUE(fileBytes(fs::path(demo.path()) / name) == before[name]) << name << " changed";
        }
        EXPECT_TRUE(leftovers(data).empty());
        EXPECT_FALSE(fs::exists(at("video.mp4")));
    }
}

// A device or a named pipe as the output is written as a stream, never replaced; the
// container follows the file's name.
TEST_F(CaptureCommand, StreamsAreWrittenInPlaceAndTheNameChoosesTheContainer) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-o", "/dev/null"}, {"--png", "frames", "--profile", "/dev/null"}}) {
        const PlayerRun run = capture(arguments);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
    }
    struct Case {
        const char* name;
        const char* formatName;
        const char* brand;
    };
    const Case cases[] = {
        {"video.mkv", "matroska,webm", ""},
        {"video.mov", "mov,mp4,m4a,3gp,3g2,mj2", "qt  "},
        {"video.MP4", "mov,mp4,m4a,3gp,3g2,mj2", "isom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayerRun run = capture({"-o", c.name, "--fps", "30"});
        ASSERT_EQ(run.status, 0) << run.output;
        const VideoContents video = readVideo(at(c.name).string());
        ASSERT_TRUE(video.opened) << video.failure;
        EXPECT_EQ(video.formatName, c.formatName);
        EXPECT_EQ(video.majorBrand, c.brand);
        EXPECT_EQ(video.decodedFrames, 60);
        EXPECT_EQ(video.audioStreams, 1);
    }
}

// A script whose screen is larger than the largest capture is refused as --size is, and
// a log.txt that is a link or a named pipe is neither followed nor waited for.
TEST_F(CaptureCommand, TheScriptsScreenIsBoundedAndItsLogIsOnlyARegularFile) {
    DemoFolder wide;
    writeCaptureDemo(wide, 1.0);
    std::string script = fileBytes(fs::path(wide.path()) / "data/script.xml");
    script.replace(script.find("\"160\""), 5, "\"4000\"");
    wide.writeScript(script);
    const PlayerRun refused = runPlayer({{"capture", wide.path(), "-o", "video.mp4"}, work.path("")});
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_NE(refused.output.find("the script's screen size 4000x120 is larger than the largest capture, 3840x2160; "
                                  "give --size"),
              std::string::npos)
        << refused.output;
    EXPECT_FALSE(fs::exists(at("video.mp4")));
    // Refused as soon as the configuration is read: no window opened, no resource loaded.
    EXPECT_EQ(refused.output.find("drawing in a hidden window"), std::string::npos) << refused.output;
    const std::string log = fileBytes(fs::path(wide.path()) / "log.txt");
    EXPECT_NE(log.find("loadScript: ERROR: Frame size refused"), std::string::npos) << log;
    EXPECT_EQ(log.find("<resources>"), std::string::npos) << log;

    std::ofstream(at("precious")) << "keep me";
    fs::create_symlink(at("precious"), fs::path(demo.path()) / "log.txt");
    PlayerRun run = capture({"-o", "linked.mp4", "--fps", "10"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(fileBytes(at("precious")), "keep me");
    EXPECT_NE(run.output.find("log.txt is a symbolic link: no log is written"), std::string::npos) << run.output;

    fs::remove(fs::path(demo.path()) / "log.txt");
    ASSERT_EQ(::mkfifo((fs::path(demo.path()) / "log.txt").c_str(), 0600), 0);
    run = capture({"-o", "piped.mp4", "--fps", "10"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("log.txt is a named pipe: no log is written"), std::string::npos) << run.output;
}

// What cannot be done ends with a message, exit status 1 (2 for a wrong command line)
// and nothing left behind.
TEST_F(CaptureCommand, FailuresSayWhyAndLeaveNothing) {
    std::ofstream(at("a-file")) << "x";
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* said;
        long long fileSizeLimit;
    };
    const Case cases[] = {
        {{"-o", "missing/video.mp4"}, 1, "No such file or directory", -1},
        {{"-o", "a-file/video.mp4"}, 1, "Not a directory", -1},
        {{"-o", "."}, 1, "is a folder", -1},
        {{"--png", "a-file"}, 1, "is a file, not a folder", -1},
        {{"-o", "video.mp4", "--profile", "missing/costs.csv"}, 1, "No such file or directory", -1},
        {{"-o", "video.mp4", "--size", "161x120"}, 1, "needs an even width and height", -1},
        {{"-o", "video.mp4", "--from", "2"}, 1, "is not before the song's end", -1},
        {{"-o", "video.mp4", "--from", "1", "--to", "0.5"}, 1, "is not after --from", -1},
        // A disk that fills up while the video or the pictures are written.
        {{"-o", "video.mp4", "--fps", "30"}, 1, "File too large", 20000},
        {{"--png", "frames", "--fps", "30"}, 1, "File too large", 20000},
        {{"-o", "video.mp4", "--png", "frames"}, 2, "", -1},
        {{"--fps", "30"}, 2, "", -1},
        {{"-o", "video.mp4", "--fps", "0"}, 2, "", -1},
        {{"-o", "video.mp4", "--size", "7680x4320"}, 2, "", -1},
        // Hostile arguments: empty names, a name no container fits, frames longer than
        // the song, a profile over the capture, a dangling link, a full device.
        {{"-o", ""}, 2, "an empty name names no file", -1},
        {{"--png", ""}, 2, "an empty name names no file", -1},
        {{"-o", "video.mp4", "--profile", ""}, 2, "an empty name names no file", -1},
        {{"-o", "video.gif"}, 1, ".mp4, .m4v, .mov, .mkv (or a name without an extension, as MP4), not .gif", -1},
        {{"-o", "video.mp4", "--fps", "1/1000000"}, 1, "lasts longer than the 2.000 s captured", -1},
        {{"--png", "frames", "--fps", "1/1000000"}, 1, "lasts longer than the 2.000 s captured", -1},
        {{"-o", "video.mp4", "--profile", "video.mp4"}, 1, "--profile names the video itself", -1},
        {{"--png", "frames", "--profile", "frames/costs.csv"}, 1, "--profile names a file in the --png folder", -1},
        {{"-o", "dangling.mp4"}, 1, "dangling.mp4 is a symbolic link to the missing gone.mp4", -1},
        {{"-o", "/dev/full", "--fps", "30"}, 1, "No space left on device", -1},
        {{"-o", "video.mp4", "--from", "1e308"}, 1, "--from 1e+308 s is not before", -1},
        {{"-o", "video.mp4", "--fps", "\x1b[2J"}, 2, "\\x1b[2J", -1},
    };
    fs::create_symlink("gone.mp4", at("dangling.mp4"));
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"capture", demo.path()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        SCOPED_TRACE(testing::PrintToString(arguments));
        PlayerProcess::Launch launch{arguments, work.path("")};
        launch.fileSizeLimit = c.fileSizeLimit;
        PlayerProcess process(launch);
        EXPECT_EQ(process.waitForExit(std::chrono::seconds(60)), c.status) << process.output();
        EXPECT_NE(process.output().find(c.said), std::string::npos) << process.output();
        EXPECT_FALSE(fs::exists(at("video.mp4")));
        EXPECT_TRUE(leftovers(work.path("")).empty());
        EXPECT_TRUE(leftovers(at("frames")).empty());
        // Pictures written before a disk filled up stay; any other failure leaves no folder.
        if (c.fileSizeLimit < 0) {
            EXPECT_FALSE(fs::exists(at("frames"))) << "a folder made for the capture is removed";
        }
        fs::remove_all(at("frames"));
        EXPECT_EQ(process.output().find('\033'), std::string::npos) << "a control character reached the terminal";
    }
}

}  // namespace
