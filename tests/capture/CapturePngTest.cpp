/*
 * Checks picture-sequence capture from start to finish. runCapture writes pictures at 30 fps and a
 * sound.wav from a two-second demo. A second, offscreen CDemo then replays the same script, and
 * each picture is compared pixel for pixel with what that player draws at the picture's time.
 * Pictures come back through stb_image as top-down RGB, while the read-back frame is RGBA stored
 * bottom row first, so the comparison flips rows. The sound is read with libsndfile and must be
 * near-silent before the tone and carry the tone after it starts.
 */
#include "CDemo.h"
#include "CaptureDemo.h"
#include "CaptureRun.h"
#include "FramePresenter.h"
#include "PngSequenceWriter.h"
#include "ScratchDir.h"
#include "TestDemo.h"
#include "VideoReader.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <stb_image.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A decoded picture. rgb stays empty when the file cannot be loaded.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

Picture loadPng(const std::string& path) {
    Picture picture;
    int channels = 0;
    // The last argument asks stb_image for 3 channels whatever the file holds, so on success rgb
    // holds width * height * 3 bytes; channels receives the file's own count and goes unused.
    unsigned char* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
    if (pixels) picture.rgb.assign(pixels, pixels + static_cast<size_t>(picture.width) * picture.height * 3);
    // The buffer belongs to stb_image, so it is released once its bytes are copied into rgb.
    stbi_image_free(pixels);
    return picture;
}

// Pixels of `frame` (RGBA, bottom row first) that differ from `picture` (RGB, top row first).
int differingPixels(const FramePixels& frame, const Picture& picture) {
    int differing = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            // Picture row y is frame row height - 1 - y, so with a height of 480, picture row 0 is
            // compared with frame row 479. Only the three colour bytes are compared; the frame's
            // alpha byte is ignored. The test asserts the picture size before calling, so both
            // index the same extent.
            const unsigned char* drawn = &frame.rgba[(static_cast<size_t>(frame.height - 1 - y) * frame.width + x) * 4];
            const unsigned char* stored = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
            if (drawn[0] != stored[0] || drawn[1] != stored[1] || drawn[2] != stored[2]) ++differing;
        }
    }
    return differing;
}

// Returns channel 0 of the file's interleaved frames; info receives the rate, channel count and
// frame count.
std::vector<float> readFirstChannel(const std::string& path, SF_INFO& info) {
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    std::vector<float> interleaved(info.frames * info.channels);
    if (file) sf_readf_float(file, interleaved.data(), info.frames);
    sf_close(file);
    std::vector<float> first;
    // Frame i's first channel sits at i * channels, so in stereo it is every other sample.
    for (sf_count_t i = 0; i < info.frames; ++i) first.push_back(interleaved[i * info.channels]);
    return first;
}

// Captured at 30 fps, picture k is exactly what the player draws at song time k / 30, and
// sound.wav is the song over the same two seconds, to the sample.
TEST(CapturePng, PicturesAreTheFramesThePlayerDrawsAtTheirTimes) {
    DemoFolder folder;
    writeCaptureDemo(folder, 2.0);
    DemoFolderEntered entered(folder);
    ScratchDir output;
    CaptureOptions options;
    // The pictures and sound.wav are expected in this folder.
    options.pngFolder = output.path("frames");
    ASSERT_TRUE(parseFrameRate("30", options.rate));
    ASSERT_EQ(runCapture(options), 0);

    // Two seconds at 30 fps give 60 pictures numbered 0 to 59, so number 59 must exist and number
    // 60 must not.
    const int frameCount = 60;
    EXPECT_TRUE(fs::exists(fs::path(options.pngFolder) / pngFrameName(frameCount - 1)));
    EXPECT_FALSE(fs::exists(fs::path(options.pngFolder) / pngFrameName(frameCount)));

    DemoOptions demoOptions = testDemoOptions();
    demoOptions.hiddenWindow = true;
    demoOptions.offscreen = true;
    CDemo demo(-1, -1, demoOptions);
    ASSERT_EQ(demo.loadScript("data/script.xml"), 0);
    demo.startSongAt(0);
    FramePixels drawn;
    for (int k = 0; k < frameCount; ++k) {
        // k / 30.0 is the song time of picture k, so picture 45 is drawn at 1.5 s.
        demo.renderFrame(static_cast<float>(k / 30.0));
        readFrame(demo.render, drawn);
        const Picture picture = loadPng((fs::path(options.pngFolder) / pngFrameName(k)).string());
        ASSERT_EQ(picture.width, demoWidth);
        ASSERT_EQ(picture.height, demoHeight);
        EXPECT_EQ(differingPixels(drawn, picture), 0) << "frame " << k;
    }

    SF_INFO info{};
    const std::vector<float> sound = readFirstChannel((fs::path(options.pngFolder) / "sound.wav").string(), info);
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.channels, 2);
    // Two seconds at 44100 Hz is 88200 frames.
    ASSERT_EQ(info.frames, 88200);
    // The tone's start in seconds becomes a sample index. The window before it must stay under
    // 1e-6 in power. The second from it must exceed 0.05, which by tonePower's A * A / 4 scale
    // needs an amplitude above about 0.45.
    const size_t toneSample = static_cast<size_t>(toneStart * 44100);
    EXPECT_LT(tonePower(sound, 0, toneSample, toneFrequency, 44100), 1e-6);
    EXPECT_GT(tonePower(sound, toneSample, 44100, toneFrequency, 44100), 0.05);
}

}  // namespace
