/*
 * Draws the development overlay twice over a deliberately unusual GL state and checks, with
 * GLStateSnapshot, that none of the queried state changed and no GL error was raised. It then
 * checks the row layout reported by rowPlaces. Finally it compares the window's pixels with a
 * cleared frame to see that the overlay drew inside its panel and nowhere else. busyInspector
 * fills the state with a paused loop, problems, four effects, bands and parameter rows, so much of
 * the panel gets drawn.
 */
#include "DevOverlay.h"
#include "GLStateSnapshot.h"
#include "OverlayBackend.h"
#include "RenderTest.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// What the development mode draws of its own (the panels) must leave every piece of state
// as the demo left it, whatever that was.
class OwnDrawingTest : public RenderTest {
protected:
    // A state no default has: blending that adds, a bound texture, a scaled texture
    // matrix, a small viewport, a colour, odd pixel storage and an enabled vertex array.
    void setUnusualState() {
        // The texture name is kept in the member so TearDown can delete it.
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glEnable(GL_TEXTURE_2D);
        // Scales the texture matrix and then leaves PROJECTION current, so both a matrix's
        // contents and the matrix mode differ from their defaults.
        glMatrixMode(GL_TEXTURE);
        glScalef(2, 3, 1);
        glMatrixMode(GL_PROJECTION);
        glViewport(10, 20, 300, 200);
        glColor4f(0.25f, 0.5f, 0.75f, 0.5f);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
        glPixelStorei(GL_PACK_ALIGNMENT, 2);
        glPixelZoom(2, 2);
        glEnableClientState(GL_VERTEX_ARRAY);
        // Points the vertex array at a member array, so the pointer in the snapshot is a fixed
        // address for the test's life.
        glVertexPointer(3, GL_FLOAT, 0, vertices);
    }
    void TearDown() override {
        // Deletes the texture before the base class's own teardown runs.
        glDeleteTextures(1, &texture);
        RenderTest::TearDown();
    }

    GLuint texture = 0;
    float vertices[9] = {};
};

std::vector<unsigned char> readWindow(int width, int height) {
    // Four bytes per pixel, e.g. 640 by 480 needs 1228800 bytes.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    // Alignment 1 packs rows with no padding, matching the buffer size above. This changes state,
    // so it is called only outside the compared frames.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

OverlayState busyInspector(const ScreenRect& panel) {
    OverlayState state;
    state.panel = panel;
    state.songTime = 12.5;
    state.songLength = 60;
    state.paused = true;
    state.loop = LoopRange{10, 14};
    state.looping = true;
    state.frameMilliseconds = 16.7;
    state.problems = {
        {true, "data/script.xml:3:5: error: malformed element"},
        {false, "data/script.xml:9:3: warning: unknown config parameter \"sise\"", "did you mean \"size\"?"}};
    // Four effects, so the test can expect exactly four row places; the one on layer 2 is
    // selected, matching selectedTitle.
    for (unsigned layer = 0; layer < 4; ++layer) {
        OverlayEffect effect;
        effect.key = {"plane" + std::to_string(layer), 0};
        effect.layer = layer;
        effect.type = "colorplane";
        effect.alpha = 0.5f;
        effect.milliseconds = 0.25;
        effect.selected = layer == 2;
        state.effects.push_back(effect);
    }
    // Band levels 0, 0.1, up to 0.9.
    for (int band = 0; band < 10; ++band) state.bands[band] = band / 10.0f;
    state.selectedTitle = "plane2 (colorplane), layer 2";
    // The rows cover the resource, modifier and effect sources, a modifier with a value before
    // smoothing, and one that does not compile.
    state.params = {{"r", "0.5", ValueSource::Resource, "", true, false, "", ""},
                    {"a", "0.25", ValueSource::Modifier, "m#fft5", true, false, "", ""},
                    {"g", "0.4", ValueSource::Modifier, "band0 * 2", true, false, "1", ""},
                    {"b", "1", ValueSource::Effect, "band0 *", true, false, "", "does not compile"}};
    return state;
}

TEST_F(OwnDrawingTest, InspectorDrawsInItsPanelAndLeavesNoState) {
    OverlayBackend backend;
    ASSERT_TRUE(backend.start(render.window));
    DevOverlay inspector;
    // The right half of the window, 10 pixels in from its top, right and bottom.
    const ScreenRect area{windowWidth / 2.0f, 10, windowWidth - 10.0f, windowHeight - 10.0f};
    glClear(GL_COLOR_BUFFER_BIT);
    // The reference picture of a cleared window, read before any unusual state or overlay drawing.
    const std::vector<unsigned char> empty = readWindow(windowWidth, windowHeight);

    setUnusualState();
    // Taken after the unusual state is set, so each frame must restore exactly that state.
    const GLStateSnapshot before = takeGLStateSnapshot();
    // Twice: the first frame also makes the font texture.
    for (int frame = 0; frame < 2; ++frame) {
        backend.beginFrame();
        inspector.draw(busyInspector(area));
        backend.endFrame();
        // Compared after each frame, so a change made only while the first frame creates the font
        // texture is caught too.
        EXPECT_EQ(stateDifferences(before, takeGLStateSnapshot()), "") << "frame " << frame;
    }
    EXPECT_EQ(drainGLErrors(), "");

    // It drew inside its panel, a row for each effect, and nothing outside.
    ASSERT_EQ(inspector.rowPlaces().size(), 4u);
    for (const EffectRowPlace& row : inspector.rowPlaces()) {
        // Mute, solo and name must sit left to right without overlapping.
        EXPECT_LT(row.mute.right, row.solo.left) << row.key.resourceId;
        EXPECT_LT(row.solo.right, row.name.left) << row.key.resourceId;
        EXPECT_GE(row.mute.top, area.top);
        EXPECT_LE(row.name.bottom, area.bottom);
    }
    // Replaces the unusual viewport so the whole window is read.
    glViewport(0, 0, windowWidth, windowHeight);
    const std::vector<unsigned char> shown = readWindow(windowWidth, windowHeight);
    bool drewInside = false;
    bool drewOutside = false;
    for (int y = 0; y < windowHeight; ++y) {
        for (int x = 0; x < windowWidth; ++x) {
            const size_t at = (static_cast<size_t>(y) * windowWidth + x) * 4;
            // Only the three colour bytes are compared; alpha is left out.
            const bool changed = !std::equal(&shown[at], &shown[at] + 3, &empty[at]);
            // Rows are read bottom-up; the panel counts from the top.
            const int top = windowHeight - 1 - y;
            // Half-open bounds, with x and top in the panel's top-down window coordinates.
            const bool inside = x >= area.left && x < area.right && top >= area.top && top < area.bottom;
            (inside ? drewInside : drewOutside) |= changed;
        }
    }
    EXPECT_TRUE(drewInside);
    EXPECT_FALSE(drewOutside);
    backend.stop();
}

}  // namespace
