#include "Game/Widget/SwipeController.h"

#include "Engine/Runtime/Runtime.h"
#include "game/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// A clock the test sets; `tick` is added at every reading, as a real clock moves on between the
// controller's readings.
struct TestClock {
    double now = 1.0;
    double tick = 0.0;
    SwipeController::Clock reader() {
        return [this]() {
            const double reading = now;
            now += tick;
            return reading;
        };
    }
};

class SwipeControllerTest : public ::testing::Test {
protected:
    void at(double seconds, float dx, float dy = 0.0f) {
        clock.now = seconds;
        swipe.AddSampling(engine::ScreenPoint(dx, dy));
    }

    TestClock clock;
    SwipeController swipe{clock.reader()};
};

} // namespace

TEST_F(SwipeControllerTest, TheStepsOfTheWindowDividedByTheTimeSinceTheOldest) {
    at(1.0, 20.0f);
    EXPECT_GT(swipe.GetCurrentVelocity().x, 0.0f);
    at(1.05, 40.0f);
    EXPECT_NEAR(swipe.GetCurrentVelocity().x, 1200.0f, 0.01f);
    EXPECT_EQ(swipe.GetCurrentVelocity().y, 0.0f);

    // Upwards and to the left, over a tenth of a second exactly at the window's edge: the oldest
    // step still counts.
    swipe.ClearSampling();
    swipe.SetSamplingSecond(0.125);
    at(0.5, -10.0f, 5.0f);
    at(0.625, -30.0f, 15.0f);
    EXPECT_NEAR(swipe.GetCurrentVelocity().x, -40.0f / 0.125f, 0.01f);
    EXPECT_NEAR(swipe.GetCurrentVelocity().y, 20.0f / 0.125f, 0.01f);
}

TEST_F(SwipeControllerTest, StepsOlderThanTheWindowAreDropped) {
    at(1.0, 300.0f);
    at(1.05, 300.0f);
    at(1.3, 6.0f);
    EXPECT_NEAR(swipe.GetCurrentVelocity().x, 6.0f * 60.0f, 0.01f) << "only the newest step, over one frame";
}

// A finger resting longer than the window and lifted with a one-point jitter: the release step is
// read microseconds after it was recorded. Over that span it would be a fling of 500 000 points per
// second; over one frame it is 60.
TEST_F(SwipeControllerTest, AReleaseAfterARestIsMeasuredOverOneFrameAtLeast) {
    clock.tick = 1e-6;
    at(1.0, 40.0f);
    at(1.016, 40.0f);
    at(1.6, 1.0f);
    EXPECT_NEAR(swipe.GetCurrentVelocity().x, 60.0f, 0.01f);

    // Within a frame of each other, a flick is measured over that frame as well.
    at(2.0, 10.0f);
    at(2.005, 10.0f);
    EXPECT_NEAR(swipe.GetCurrentVelocity().x, 20.0f * 60.0f, 0.01f);
}

TEST_F(SwipeControllerTest, ClearingForgetsTheStepsAndTheVelocity) {
    at(1.0, 50.0f, 50.0f);
    swipe.ClearSampling();
    EXPECT_EQ(swipe.GetCurrentVelocity(), engine::ScreenPoint());
    at(1.01, 0.0f);
    EXPECT_EQ(swipe.GetCurrentVelocity(), engine::ScreenPoint()) << "the cleared steps do not come back";
}

TEST_F(SwipeControllerTest, DecelerationRunsEachComponentDownToZeroAndNoFurther) {
    at(1.0, 2.0f, -60.0f);
    at(1.05, 3.0f, -90.0f);
    ASSERT_NEAR(swipe.GetCurrentVelocity().x, 100.0f, 0.01f);
    ASSERT_NEAR(swipe.GetCurrentVelocity().y, -3000.0f, 0.01f);
    swipe.UpdateVelocity(0.1f);
    EXPECT_EQ(swipe.GetCurrentVelocity().x, 0.0f);
    EXPECT_NEAR(swipe.GetCurrentVelocity().y, -2795.2f, 0.05f);
    swipe.UpdateVelocity(10.0f);
    EXPECT_EQ(swipe.GetCurrentVelocity(), engine::ScreenPoint());

    swipe.SetDecelerationValue(0.0f);
    at(2.0, 30.0f, 0.0f);
    const engine::ScreenPoint before = swipe.GetCurrentVelocity();
    swipe.UpdateVelocity(1.0f);
    EXPECT_EQ(swipe.GetCurrentVelocity(), before) << "no deceleration, no slowing";
}

TEST_F(SwipeControllerTest, SettingsOutOfRangeAreReportedAndKept) {
    LogCapture log;
    swipe.SetSamplingSecond(0.0);
    swipe.SetDecelerationValue(-1.0f);
    swipe.SetSamplingSecond(0.2);
    swipe.SetDecelerationValue(0.0f);
    EXPECT_EQ(log.count("[ASSERT] SetSamplingSecond"), 1);
    EXPECT_EQ(log.count("[ASSERT] SetDecelerationValue"), 1);
    EXPECT_EQ(log.lines().size(), 2u);

    swipe.SetSamplingSecond(0.0);
    at(1.0, 30.0f);
    at(1.01, 30.0f);
    EXPECT_NEAR(swipe.GetCurrentVelocity().x, 30.0f * 60.0f, 0.01f)
        << "a window of 0 keeps the newest step alone";
}

TEST(SwipeControllerClockTest, ReadsTheEnginesClockByDefault) {
    engine::Runtime& runtime = engine::Runtime::instance();
    runtime.reset();
    runtime.step(1.0);
    SwipeController swipe;
    swipe.AddSampling(engine::ScreenPoint(0.0f, 30.0f));
    runtime.step(0.05);
    swipe.AddSampling(engine::ScreenPoint(0.0f, 30.0f));
    EXPECT_NEAR(swipe.GetCurrentVelocity().y, 1200.0f, 0.05f);
    runtime.reset();
}
