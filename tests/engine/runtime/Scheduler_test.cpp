/*
 * One-shot timers and per-frame callbacks are checked on a bare scheduler, where each update()
 * call is one frame of the given length. Timers are known by target and key together, and a test
 * reads which callbacks ran after each update. Much of the care goes to callbacks that schedule or
 * cancel while an update is under way.
 */
#include "Engine/Runtime/Scheduler.h"

#include "support/EngineTest.h"

using namespace engine;

namespace {

// The scheduler on its own: frames are update() calls.
class SchedulerTest : public ::testing::Test {
protected:
    // Returns the frame, counted from 1, in which the callback ran, or 0 if it did not run within
    // maxFrames. The counter comes by reference because the callback changes it during update().
    int frameWhenFired(const int& fired, int maxFrames, float dt) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            scheduler.update(dt);
            if (fired) {
                return frame;
            }
        }
        return 0;
    }
    Scheduler scheduler;
    // Only the addresses of these two matter. They serve as two distinct targets, though both hold
    // 0.
    const int target = 0;
    const int other = 0;
};

TEST_F(SchedulerTest, DelaysFireInTheFrameTheirTimeIsUp) {
    struct Case {
        float delay;
        float dt;
        int frame;
    };
    // Nine summed 1/30 s frames fall a hair short of 0.3 in floats; they still count as 0.3.
    for (const Case c : {Case{0.0f, 1 / 30.0f, 1}, Case{0.3f, 1 / 30.0f, 9}, Case{0.1f, 0.25f, 1},
                         Case{3.0f, 1 / 30.0f, 90}, Case{-1.0f, 1 / 30.0f, 1}}) {
        SCOPED_TRACE(c.delay);
        int fired = 0;
        // A negative delay acts like zero and fires in frame 1. A delay of 0.1 with 0.25 s frames
        // is also up in frame 1.
        scheduler.scheduleOnce(&target, "key", c.delay, [&] { ++fired; });
        EXPECT_EQ(frameWhenFired(fired, 200, c.dt), c.frame);
        scheduler.update(c.dt);
        EXPECT_EQ(fired, 1) << "one-shot";
        EXPECT_FALSE(scheduler.isScheduled(&target, "key"));
    }
}

TEST_F(SchedulerTest, DelayZeroScheduledDuringAFrameWaitsForTheNextOne) {
    int fired = 0;
    // The outer timer fires in the first update. The inner one, added while that update runs, must
    // wait for the second, or a callback that keeps rescheduling itself at zero could hold up the
    // frame forever.
    scheduler.scheduleOnce(&target, "outer", 0.0f,
                           [&] { scheduler.scheduleOnce(&target, "inner", 0.0f, [&] { ++fired; }); });
    scheduler.update(0.1f);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(scheduler.isScheduled(&target, "inner"));
    scheduler.update(0.1f);
    EXPECT_EQ(fired, 1);

    // Once the frame has begun, a zero delay counts as set during it, so the update that follows
    // skips this timer and the one after fires it.
    scheduler.beginFrame(); // as the runtime does before dispatching touches
    scheduler.scheduleOnce(&target, "from a touch", 0.0f, [&] { ++fired; });
    scheduler.update(0.1f);
    EXPECT_EQ(fired, 1);
    scheduler.update(0.1f);
    EXPECT_EQ(fired, 2);
}

TEST_F(SchedulerTest, CancelAndReplaceByKey) {
    std::vector<std::string> calls;
    scheduler.scheduleOnce(&target, "a", 0.1f, [&] { calls.push_back("a"); });
    scheduler.scheduleOnce(&target, "b", 0.1f, [&] { calls.push_back("b"); });
    scheduler.scheduleOnce(&other, "a", 0.1f, [&] { calls.push_back("other a"); });
    // Same target and key, so this replaces the earlier "b": nothing at 0.2 s, then one call at
    // 0.4 s. The "a" of the other target is untouched by both changes.
    scheduler.scheduleOnce(&target, "b", 0.3f, [&] { calls.push_back("b replaced"); });
    scheduler.unschedule(&target, "a");
    EXPECT_FALSE(scheduler.isScheduled(&target, "a"));
    EXPECT_TRUE(scheduler.isScheduled(&other, "a"));
    scheduler.update(0.2f);
    EXPECT_EQ(calls, std::vector<std::string>{"other a"});
    scheduler.update(0.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"other a", "b replaced"}));
}

TEST_F(SchedulerTest, CallbacksMayCancelOthersThemselvesOrEverything) {
    std::vector<std::string> calls;
    scheduler.scheduleOnce(&target, "first", 0.0f, [&] {
        calls.push_back("first");
        scheduler.unschedule(&target, "second");
        // Cancels the timer whose callback is running at this moment, which must do no harm.
        scheduler.unschedule(&target, "first");
    });
    scheduler.scheduleOnce(&target, "second", 0.0f, [&] { calls.push_back("second"); });
    scheduler.scheduleOnce(&other, "wipe", 0.0f, [&] {
        calls.push_back("wipe");
        // "late" is due in this same update but has not run yet, so it must be dropped.
        scheduler.unscheduleAll(&other);
    });
    scheduler.scheduleOnce(&other, "late", 0.0f, [&] { calls.push_back("late"); });
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "wipe"}));
}

TEST_F(SchedulerTest, APausedTargetsTimeDoesNotCount) {
    int fired = 0;
    // Only running time adds up: 0.1 before the pause, then 0.05 + 0.05 after it. The full second
    // in between counts for nothing.
    scheduler.scheduleOnce(&target, "key", 0.2f, [&] { ++fired; });
    scheduler.update(0.1f);
    scheduler.pauseTarget(&target);
    scheduler.update(1.0f);
    EXPECT_EQ(fired, 0);
    scheduler.resumeTarget(&target);
    scheduler.update(0.05f);
    EXPECT_EQ(fired, 0);
    scheduler.update(0.05f);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, PerFrameUpdatesGetTheDeltaUntilUnscheduled) {
    std::vector<float> deltas;
    scheduler.scheduleUpdate(&target, [&](float dt) {
        deltas.push_back(dt);
        if (deltas.size() == 2) {
            // Unscheduling from inside the callback lets this call finish and stops the next, so
            // 0.75 is not recorded.
            scheduler.unscheduleUpdate(&target);
        }
    });
    EXPECT_TRUE(scheduler.isUpdateScheduled(&target));
    scheduler.update(0.25f);
    scheduler.update(0.5f);
    scheduler.update(0.75f);
    EXPECT_EQ(deltas, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_FALSE(scheduler.isUpdateScheduled(&target));
}

} // namespace
