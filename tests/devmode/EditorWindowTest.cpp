#include "DemoFolder.h"
#include "DevSession.h"
#include "PrivateDisplay.h"
#include "ScopedEnv.h"
#include "TgaFile.h"

#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Reads the window where the picture was shown, before the swap, as a person sees it.
class ViewportReader : public FramePresenter {
public:
    explicit ViewportReader(const DevSession*& session) : session(session) {}
    void present(CRender& render) override {
        const PixelRect& place = session->picturePlace();
        int windowHeight = 0;
        int windowWidth = 0;
        glfwGetFramebufferSize(render.window.handle(), &windowWidth, &windowHeight);
        shown.width = place.width;
        shown.height = place.height;
        shown.rgba.assign(static_cast<size_t>(place.width) * place.height * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(place.left, windowHeight - place.top - place.height, place.width, place.height, GL_RGBA,
                     GL_UNSIGNED_BYTE, shown.rgba.data());
        render.swapBuffers();
    }

    const DevSession*& session;
    FramePixels shown;
};

// The colours of two frames are the same, pixel for pixel; alpha is not part of the picture
// (the window may have none).
bool samePicture(const FramePixels& one, const FramePixels& other) {
    if (one.width != other.width || one.height != other.height || one.rgba.size() != other.rgba.size()) return false;
    for (size_t at = 0; at < one.rgba.size(); at += 4) {
        if (one.rgba[at] != other.rgba[at] || one.rgba[at + 1] != other.rgba[at + 1] ||
            one.rgba[at + 2] != other.rgba[at + 2]) {
            return false;
        }
    }
    return true;
}

// A picture with a different colour in every pixel's neighbourhood: a shift, a flip or a
// scaling of the copy changes what is read back.
Rgba patternPixel(unsigned x, unsigned y) {
    return {static_cast<int>(x * 7 % 256), static_cast<int>(y * 11 % 256), static_cast<int>((x + y) * 5 % 256), 255};
}

// The editor's window on an X server of the test's own.
class EditorWindowTest : public ::testing::Test {
protected:
    EditorWindowTest() : displayVariable("DISPLAY", display.getName()) {}

    void SetUp() override {
        folder.writeSong("data/song.wav", 20);
        folder.writeTga("data/loader.tga", 8, 8, 40, 80, 200);
        ASSERT_TRUE(writeTga(folder.path() + "/data/pattern.tga", 200, 150, patternPixel));
        folder.writeScript(
            R"(<script><config><param name="name" value="editor window test"/>)"
            R"(<param name="song" value="data/song.wav"/><param name="screenwidth" value="200"/>)"
            R"(<param name="screenheight" value="150"/></config><resources>)"
            R"(<resource type="empty" id="clear"/><resource type="image" id="pattern" src="data/pattern.tga"/>)"
            R"(</resources><timeline><effect resource="clear"/><effect resource="pattern" layer="1"/></timeline>)"
            R"(</script>)");
        entered = std::make_unique<DemoFolderEntered>(folder);
    }
    void TearDown() override {
        session.reset();
        entered.reset();
    }

    void start(bool panels) {
        DevOptions options;
        options.editor = true;
        options.overlay = panels;
        session = std::make_unique<DevSession>(options);
        shownSession = session.get();
        ASSERT_TRUE(session->start());
        session->setPresenter(reader);
        ASSERT_TRUE(session->frame());
        ASSERT_TRUE(session->frame());
    }

    // The frame the demo drew, at its own size: what the player shows and a capture records.
    FramePixels demoFrame() {
        FramePixels pixels;
        readFrame(session->demo().render, pixels);
        return pixels;
    }

    PrivateDisplay display;
    ScopedEnv displayVariable;
    DemoFolder folder;
    std::unique_ptr<DemoFolderEntered> entered;
    std::unique_ptr<DevSession> session;
    const DevSession* shownSession = nullptr;
    ViewportReader reader{shownSession};
};

TEST_F(EditorWindowTest, ThePictureBesideThePanelsIsThePlayersFramePixelForPixel) {
    start(true);
    const FramePixels frame = demoFrame();
    ASSERT_EQ(frame.width, 200);
    ASSERT_EQ(frame.height, 150);
    const PixelRect& place = session->picturePlace();
    EXPECT_EQ(place.width, 200) << "the window opens with room for the picture at its size";
    EXPECT_EQ(place.height, 150);
    EXPECT_TRUE(samePicture(reader.shown, frame)) << "the picture in the window differs from the demo's frame";
}

TEST_F(EditorWindowTest, WithThePanelsHiddenThePictureIsStillWholeAndUncovered) {
    start(false);
    const FramePixels frame = demoFrame();
    EXPECT_EQ(session->picturePlace().width, 200);
    EXPECT_TRUE(samePicture(reader.shown, frame));
}

}  // namespace
