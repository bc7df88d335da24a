/*
 * Checks that both capture outputs, the video encoder and the picture writer, give up when finish
 * is asked to stop. Each gets twenty mid-grey 16 x 16 frames and two seconds of silent 16-bit
 * stereo, and then finish is handed a stop check that always answers yes. finish must fail with a
 * message saying it was interrupted. Once the output is destroyed, its folder may hold only frame_
 * files.
 */
#include "PngSequenceWriter.h"
#include "ScratchDir.h"
#include "VideoEncoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A stop asked for while the file is being finished gives it up: finish fails saying so,
// and once the output is gone nothing of it is left, not even its temporary file.
TEST(CaptureOutputFinish, GivesUpWhenAskedAndLeavesNothing) {
    // 44100 frames a second, 2 channels, for 2 seconds is 176400 zero samples. The vector must
    // outlive song, which only points at it.
    const std::vector<int16_t> silence(44100 * 2 * 2, 0);
    CMusic::Samples song;
    song.data = silence.data();
    song.frames = 44100 * 2;
    song.rate = 44100;
    song.channels = 2;
    // The 20 frames written below fill 0 to 2 at 10 frames a second.
    const CaptureRange range = makeCaptureRange(0, 2, FrameRate{10, 1}, 44100);
    const SoundSegment sound(song, 0);
    const std::vector<unsigned char> frame(16 * 16 * 4, 128);
    for (bool video : {true, false}) {
        SCOPED_TRACE(video ? "video" : "pictures");
        ScratchDir scratch;
        std::unique_ptr<CaptureOutput> output;
        if (video) {
            auto encoder = std::make_unique<VideoEncoder>(scratch.path("video.mp4"), false, 16, 16, range, sound, 18);
            ASSERT_TRUE(encoder->open()) << encoder->failure();
            output = std::move(encoder);
        } else {
            output = std::make_unique<PngSequenceWriter>(scratch.path(""), 16, 16, range, sound);
        }
        for (int i = 0; i < 20; ++i) ASSERT_TRUE(output->writeFrame(frame.data())) << output->failure();
        // The lambda is the stop check; answering true at once makes finish give up.
        EXPECT_FALSE(output->finish([] { return true; }));
        EXPECT_NE(output->failure().find("interrupted while writing"), std::string::npos) << output->failure();
        // The folder is listed only after the output is destroyed, since nothing of it may remain
        // once it is gone.
        output.reset();
        // Picture files named frame_ may stay. Any other entry, such as the video or a temporary
        // file, counts as left behind.
        for (const fs::directory_entry& entry : fs::directory_iterator(scratch.path(""))) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name.rfind("frame_", 0) == 0) << name << " was left behind";
        }
    }
}

}  // namespace
