/*
 * Checks how layoutEditor places the demo picture beside the inspector and above the timeline, how
 * editorWindowSize picks the opening window size, and how the timeline ruler maps between time and
 * x. The cases use worked numbers, and the panel rectangles are checked against the window's
 * edges.
 */
#include "EditorLayout.h"
#include "TimelinePanel.h"

#include <gtest/gtest.h>

namespace {

// what labels the case in failure messages; picture is the expected rectangle as left, top, width,
// height.
struct LayoutCase {
    const char* what;
    int windowWidth, windowHeight, pictureWidth, pictureHeight;
    bool panels;
    PixelRect picture;
};

// With panels, the expected rectangles imply a 640 by 360 picture area in a 1000 by 600 window.
// For example, 1600x720 scales by 0.4 to 640x288 with top (360-288)/2 = 36. Likewise 200x800
// scales by 0.45 to 90x360 with left (640-90)/2 = 275.
const LayoutCase layoutCases[] = {
    {"room to spare: pixel for pixel, centred beside the panels", 1000, 600, 320, 240, true, {160, 60, 320, 240}},
    {"a wide picture is scaled down to the area's width, aspect kept", 1000, 600, 1600, 720, true, {0, 36, 640, 288}},
    {"a tall picture in a wide area is limited by height", 1000, 600, 200, 800, true, {275, 0, 90, 360}},
    {"panels hidden: the whole window", 640, 480, 640, 480, false, {0, 0, 640, 480}},
    {"panels hidden, never enlarged", 1024, 768, 320, 240, false, {352, 264, 320, 240}},
};

TEST(EditorLayout, ThePictureFitsItsAreaWithItsAspectAndNeverUnderAPanel) {
    for (const LayoutCase& layoutCase : layoutCases) {
        const EditorLayout layout = layoutEditor(layoutCase.windowWidth, layoutCase.windowHeight,
                                                 layoutCase.pictureWidth, layoutCase.pictureHeight, layoutCase.panels);
        EXPECT_EQ(layout.picture, layoutCase.picture)
            << layoutCase.what << ": " << layout.picture.left << "," << layout.picture.top << " "
            << layout.picture.width << "x" << layout.picture.height;
        // Without panels, the inspector and timeline rectangles are not checked.
        if (!layoutCase.panels) continue;
        // The picture must end left of the inspector and above the timeline, and those panels must
        // reach the window's right and bottom edges.
        EXPECT_LE(layout.picture.left + layout.picture.width, layout.inspector.left) << layoutCase.what;
        EXPECT_LE(layout.picture.top + layout.picture.height, layout.timeline.top) << layoutCase.what;
        EXPECT_EQ(layout.inspector.left + layout.inspector.width, layoutCase.windowWidth) << layoutCase.what;
        EXPECT_EQ(layout.timeline.top + layout.timeline.height, layoutCase.windowHeight) << layoutCase.what;
    }
}

TEST(EditorLayout, TheWindowOpensForThePictureAndPanelsWithinTheScreen) {
    int width = 0, height = 0;
    // On a large screen the window is the picture size plus the inspector width and timeline
    // height.
    editorWindowSize(640, 480, 1920, 1080, width, height);
    EXPECT_EQ(width, 640 + inspectorWidth);
    EXPECT_EQ(height, 480 + timelineHeight);
    // When that would not fit, the window takes the screen size, here 1024x768.
    editorWindowSize(1920, 1080, 1024, 768, width, height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
}

TEST(TimelineRuler, TimeAndPlaceAreInverseAndKeptOnTheRuler) {
    // The arguments are x, ruler left and right, and the time span. x=350 is halfway along
    // 100..600, so it maps to 25 of 0..50.
    EXPECT_DOUBLE_EQ(timeAtRulerX(100, 100, 600, 0, 50), 0);
    EXPECT_DOUBLE_EQ(timeAtRulerX(350, 100, 600, 0, 50), 25);
    // An x outside the ruler is clamped to the span's end or start.
    EXPECT_DOUBLE_EQ(timeAtRulerX(900, 100, 600, 0, 50), 50);
    EXPECT_DOUBLE_EQ(timeAtRulerX(10, 100, 600, 0, 50), 0);
    // 12.5 s is a quarter of 50, so x is 100 + 0.25 * 500 = 225.
    EXPECT_FLOAT_EQ(rulerXOfTime(12.5, 100, 600, 0, 50), 225);
    // The round trip holds to 1e-4, allowing for the float x.
    EXPECT_NEAR(timeAtRulerX(rulerXOfTime(31.7, 0, 777, 0, 64), 0, 777, 0, 64), 31.7, 1e-4);
}

}  // namespace
