#include "DecodedPictureCache.h"
#include "FileTimes.h"
#include "NamedFileRecorder.h"
#include "PictureFile.h"
#include "ScratchDir.h"
#include "TgaFile.h"

#include <gtest/gtest.h>

namespace {

const uint64_t readerBudget = picturePixelBudget(readerTextureSide);

bool writeSolid(const std::string& path, Rgba colour) {
    return writeTga(path, 4, 4, [&](unsigned, unsigned) { return colour; });
}

int firstRed(const TextureImage& image) {
    return image.pixels.empty() ? -1 : image.pixels[0];
}

// Turns the cache on for one test and off again, whatever the test does.
class DecodedPictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override { keepDecodedPictures(true); }
    void TearDown() override { keepDecodedPictures(false); }
    ScratchDir dir;
};

// A picture rewritten in place with the same size and modification time is the one case
// the cache cannot tell from an unchanged file: it shows that the file was not decoded
// again. Any real save changes the time, and the picture is decoded afresh.
TEST_F(DecodedPictureCacheTest, UnchangedPictureIsNotDecodedAgain) {
    const std::string path = dir.path("logo.tga");
    ASSERT_TRUE(writeSolid(path, {255, 0, 0, 255}));
    setModified(path, 1000);
    TextureImage image;
    ASSERT_TRUE(loadImageFile(path, readerBudget, image));
    EXPECT_EQ(firstRed(image), 255);

    ASSERT_TRUE(writeSolid(path, {0, 0, 255, 255}));
    setModified(path, 1000);
    {
        NamedFileRecorder recorder;
        ASSERT_TRUE(loadImageFile(path, readerBudget, image));
        EXPECT_EQ(firstRed(image), 255) << "the kept decoding";
        EXPECT_EQ(recorder.files().count(path), 1u) << "a kept picture is still a file the demo names";
    }
    ASSERT_TRUE(loadImageFile(path, readerBudget / 4, image));
    EXPECT_EQ(firstRed(image), 0) << "another budget decodes again";

    setModified(path, 2000);
    ASSERT_TRUE(loadImageFile(path, readerBudget, image));
    EXPECT_EQ(firstRed(image), 0) << "a save is decoded afresh";
}

TEST_F(DecodedPictureCacheTest, OffMeansEveryLoadDecodes) {
    const std::string path = dir.path("logo.tga");
    ASSERT_TRUE(writeSolid(path, {255, 0, 0, 255}));
    setModified(path, 1000);
    TextureImage image;
    ASSERT_TRUE(loadImageFile(path, readerBudget, image));
    keepDecodedPictures(false);
    ASSERT_TRUE(writeSolid(path, {0, 0, 255, 255}));
    setModified(path, 1000);
    ASSERT_TRUE(loadImageFile(path, readerBudget, image));
    EXPECT_EQ(firstRed(image), 0);

    // Nothing kept of a picture that did not decode, or of one that is gone.
    keepDecodedPictures(true);
    ASSERT_TRUE(writeBytes(path, {1, 2, 3}));
    EXPECT_FALSE(loadImageFile(path, readerBudget, image));
    EXPECT_FALSE(loadImageFile(dir.path("gone.tga"), readerBudget, image));
}

}  // namespace
