/*
 * Checks a CDemo's fallback render size and how it writes log.txt: indentation, number formatting,
 * switching logging off, and starting a new log on each run. Each test enters a scratch DemoFolder
 * so the log lands there, then compares the whole log against the DemoLog.h pieces.
 */
#include "CDemo.h"
#include "DemoFolder.h"
#include "DemoLog.h"
#include "TestDemo.h"

#include <gtest/gtest.h>

namespace {

TEST(DemoConstruction, SizeFallsBackTo640x480UnlessBothSidesArePositive) {
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight;
    };
    // A single non-positive side is enough to fall back to 640x480; 1x1 shows that any positive
    // pair is kept.
    const Case cases[] = {{-1, -1, 640, 480}, {0, 600, 640, 480}, {800, -5, 640, 480}, {1, 1, 1, 1}};
    DemoFolder folder;
    DemoFolderEntered entered(folder);
    for (const Case& c : cases) {
        CDemo demo(c.width, c.height, testDemoOptions());
        EXPECT_EQ(demo.render.getWidth(), c.expectedWidth) << c.width << " x " << c.height;
        EXPECT_EQ(demo.render.getHeight(), c.expectedHeight) << c.width << " x " << c.height;
        EXPECT_FALSE(demo.render.windowOpened);
        EXPECT_EQ(demo.loaderTexture, -1);
    }
}

TEST(DemoTrace, IndentationNumbersAndSilence) {
    DemoFolder folder;
    {
        DemoFolderEntered entered(folder);
        CDemo demo(-1, -1, testDemoOptions());
        // While logging is off, neither trace call writes anything, and the indent of 5 is
        // replaced before logging resumes.
        demo.setLogging(false);
        demo.setLogIndent(5);
        demo.trace("hidden");
        demo.trace(42.0);
        demo.setLogging(true);
        demo.setLogIndent(3);
        demo.trace("x");
        demo.trace(0.1);
        demo.trace(100);
        demo.trace(12.75);
        demo.setLogIndent(1);
        demo.logIndent();
        // After setLogIndent(1), logIndent() gives two spaces, and 1/3 prints with six significant
        // digits.
        demo.trace(1.0 / 3.0);
        demo.setLogIndent(0);
    }
    // The demo was destroyed at the closing brace, so its shutdown lines are already in the log.
    EXPECT_EQ(folder.readLines("log.txt"),
              joined({constructionLines(), {"   x", "   0.1", "   100", "   12.75", "  0.333333"}, shutdownLines(0)}));
}

TEST(DemoTrace, EachRunStartsANewLog) {
    DemoFolder folder;
    DemoFolderEntered entered(folder);
    {
        CDemo first(-1, -1, testDemoOptions());
        first.trace("first run only");
    }
    {
        CDemo second(-1, -1, testDemoOptions());
        second.trace("second run");
    }
    // Only the second run's lines remain, so constructing a demo starts log.txt anew.
    EXPECT_EQ(folder.readLines("log.txt"), joined({constructionLines(), {"second run"}, shutdownLines(0)}));
}

}  // namespace
