#include "NamedFileRecorder.h"
#include "RegularFile.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Every path the demo asks a file of is noted, read or not, by the newest recorder of the
// thread; without a recorder nothing is kept.
TEST(NamedFileRecorder, NotesEveryFileAskedFor) {
    ScratchDir dir;
    const std::string script = dir.write("script.xml", "<script/>");
    const std::string picture = dir.write("picture.tga", "tga");
    const std::string missing = dir.path("missing.png");
    std::vector<unsigned char> bytes;

    readWholeFile(script, 100, bytes);
    NamedFileRecorder outer;
    readWholeFile(script, 100, bytes);
    readFilePrefix(missing, 10, bytes);
    {
        NamedFileRecorder inner;
        FileRead status = FileRead::Read;
        const int descriptor = openRegularFile(picture, status);
        ASSERT_GE(descriptor, 0);
        close(descriptor);
        noteNamedFile("data/kept.tga");
        EXPECT_EQ(inner.files(), (std::set<std::string>{picture, "data/kept.tga"}));
    }
    readWholeFile(dir.path(""), 100, bytes);
    EXPECT_EQ(outer.files(), (std::set<std::string>{script, missing, dir.path("")}));
    outer.clear();
    EXPECT_TRUE(outer.files().empty());
}

// A file saved while the demo loads (after it was named, before the load ends) must differ
// from what the recorder stamped, or a watcher started after the load would miss the save.
TEST(NamedFileRecorder, StampsAFileAsItWasBeforeItWasRead) {
    ScratchDir dir;
    const std::string script = dir.write("script.xml", "<script/>");
    NamedFileRecorder recorder;
    const FileStamp before = fileStamp(script);
    std::vector<unsigned char> bytes;
    readWholeFile(script, 100, bytes);
    dir.write("script.xml", "<script><config/></script>");
    readWholeFile(script, 100, bytes);
    EXPECT_EQ(recorder.stampsBeforeReading().at(script), before);
    EXPECT_NE(recorder.stampsBeforeReading().at(script), fileStamp(script));
    EXPECT_FALSE(recorder.stampsBeforeReading().count(dir.path("missing.png")));
    noteNamedFile(dir.path("missing.png"));
    EXPECT_FALSE(recorder.stampsBeforeReading().at(dir.path("missing.png")).exists);
}

}  // namespace
