#include "DevClock.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A paused song shows one time whatever the song's position says; resuming goes on from
// there, and from the start once the song was held at its end.
TEST(DevClock, PauseHoldsTheTimeAndResumeGoesOnFromIt) {
    DevClock clock(60);
    EXPECT_FALSE(clock.isPaused());
    EXPECT_DOUBLE_EQ(clock.frameTime(12.5), 12.5);

    clock.pause(12.5);
    EXPECT_TRUE(clock.isPaused());
    EXPECT_DOUBLE_EQ(clock.frameTime(14.0), 12.5);
    EXPECT_DOUBLE_EQ(clock.resume(), 12.5);
    EXPECT_FALSE(clock.isPaused());

    clock.pause(61.0);
    EXPECT_DOUBLE_EQ(clock.frameTime(0), 60.0) << "held inside the song";
    EXPECT_DOUBLE_EQ(clock.resume(), 0.0) << "from the end, the song starts again";
}

TEST(DevClock, SeeksLandInsideTheSong) {
    struct Case {
        double from;
        double seconds;
        double lands;
    };
    const Case cases[] = {
        {5.0, 1.0, 6.0}, {5.0, -10.0, 0.0}, {55.0, 10.0, 60.0}, {0.25, -1.0, 0.0}, {59.5, 0.25, 59.75},
    };
    DevClock clock(60);
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(clock.seekTarget(c.from, c.seconds), c.lands) << c.from << " + " << c.seconds;
    }
}

// A seek while paused holds its target; while playing the song's position rules.
TEST(DevClock, MovingWhilePausedHoldsTheNewTime) {
    DevClock clock(60);
    clock.pause(3.0);
    clock.moveTo(42.0);
    EXPECT_DOUBLE_EQ(clock.frameTime(3.0), 42.0);
    EXPECT_DOUBLE_EQ(clock.resume(), 42.0);
    clock.moveTo(7.0);
    EXPECT_DOUBLE_EQ(clock.frameTime(8.0), 8.0);
}

// The song's position comes in whole milliseconds, cut down: a song started at 1.0515 s
// reads 1.051 s at first. Frames never show a time before the one the song started from.
TEST(DevClock, NoFrameBeforeTheTimeSought) {
    DevClock clock(60);
    clock.moveTo(1.0515);
    EXPECT_DOUBLE_EQ(clock.frameTime(1.051), 1.0515);
    EXPECT_DOUBLE_EQ(clock.frameTime(1.060), 1.060);
    clock.pause(2.0);
    EXPECT_DOUBLE_EQ(clock.resume(), 2.0);
    EXPECT_DOUBLE_EQ(clock.frameTime(1.999), 2.0);
}

TEST(DevClock, LoopNeedsTwoMarksApart) {
    struct Case {
        const char* name;
        std::function<void(DevClock&)> marks;
        bool loops;
        double start;
        double end;
    };
    const Case cases[] = {
        {"NoMarks", [](DevClock&) {}, false, 0, 0},
        {"OnlyTheStart", [](DevClock& clock) { clock.markLoopIn(2); }, false, 0, 0},
        {"InBeforeOut",
         [](DevClock& clock) {
             clock.markLoopIn(2);
             clock.markLoopOut(4);
         },
         true, 2, 4},
        {"OutBeforeIn",
         [](DevClock& clock) {
             clock.markLoopIn(4);
             clock.markLoopOut(2);
         },
         true, 2, 4},
        {"MarksInOneFrame",
         [](DevClock& clock) {
             clock.markLoopIn(2);
             clock.markLoopOut(2.01);
         },
         false, 0, 0},
        {"MarkMovedAgain",
         [](DevClock& clock) {
             clock.markLoopIn(1);
             clock.markLoopOut(4);
             clock.markLoopIn(3);
         },
         true, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DevClock clock(60);
        c.marks(clock);
        EXPECT_EQ(clock.toggleLoop(), c.loops);
        EXPECT_EQ(clock.isLooping(), c.loops);
        if (!c.loops) continue;
        EXPECT_DOUBLE_EQ(clock.loopRange()->start, c.start);
        EXPECT_DOUBLE_EQ(clock.loopRange()->end, c.end);
        EXPECT_FALSE(clock.toggleLoop()) << "L again switches it off";
    }
}

TEST(DevClock, LoopRestartsAtItsEndWhilePlaying) {
    DevClock clock(60);
    clock.markLoopIn(2);
    clock.markLoopOut(4);
    EXPECT_FALSE(clock.loopRestart(5.0)) << "not looping yet";
    ASSERT_TRUE(clock.toggleLoop());
    EXPECT_FALSE(clock.loopRestart(1.0)) << "before the range it plays on into it";
    EXPECT_FALSE(clock.loopRestart(3.99));
    ASSERT_TRUE(clock.loopRestart(4.0));
    EXPECT_DOUBLE_EQ(*clock.loopRestart(4.0), 2.0);
    clock.pause(4.5);
    EXPECT_FALSE(clock.loopRestart(4.5)) << "a paused song stays";
    EXPECT_DOUBLE_EQ(clock.resume(), 4.5);

    // A mark that spoils the range switches the loop off.
    clock.markLoopOut(2.0);
    EXPECT_FALSE(clock.isLooping());
    EXPECT_FALSE(clock.loopRestart(10.0));
}

TEST(DevClock, EndOfTheSong) {
    DevClock clock(60);
    EXPECT_FALSE(clock.reachedEnd(59.999));
    EXPECT_TRUE(clock.reachedEnd(60.0));
    EXPECT_FALSE(DevClock(0).reachedEnd(100.0)) << "no song, no end";
}

}  // namespace
