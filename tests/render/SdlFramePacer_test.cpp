/*
 * Feeds made-up clock times to the frame pacer and checks how many seconds it asks to wait, so the
 * checks need no real clock.
 */
#include "Engine/Backends/Sdl/SdlFramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::test {
namespace {

TEST(SdlFramePacer, WaitsForTheNextDeadlineAndNeverCatchesUp) {
    struct Step {
        double frameDoneAt;
        double wait;
    };
    struct Case {
        const char* name;
        double interval;
        std::vector<Step> steps;
    };
    // In the first case the deadlines are 0.1, 0.2 and 0.3, so a frame done at 0.13 waits 0.07. In
    // the second, 0.25 has missed 0.2: nothing is waited, and the next deadline is 0.35, counted
    // from 0.25.
    const Case cases[] = {
        {"the frame's own time is taken from the wait", 0.1, {{0.0, 0.1}, {0.13, 0.07}, {0.21, 0.09}}},
        {"a slow frame is followed at once", 0.1, {{0.0, 0.1}, {0.25, 0.0}, {0.27, 0.08}}},
        {"after a stall the pace resumes from now", 0.1, {{0.0, 0.1}, {5.0, 0.0}, {5.02, 0.08}}},
        {"no interval means no waiting", 0.0, {{0.0, 0.0}, {0.5, 0.0}}},
        {"a negative interval means no waiting", -1.0, {{0.0, 0.0}, {0.5, 0.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SdlFramePacer pacer(c.interval);
        for (const Step& step : c.steps) {
            EXPECT_NEAR(pacer.secondsToWait(step.frameDoneAt), step.wait, 1e-9) << "at " << step.frameDoneAt;
        }
    }
}

TEST(SdlFramePacer, RestartForgetsTheOldDeadline) {
    SdlFramePacer pacer(1.0 / 30.0);
    EXPECT_NEAR(pacer.secondsToWait(0.0), 1.0 / 30.0, 1e-9);
    pacer.restart();
    // A deadline carried over from before would be 2/30 and give a wait of about 0.057.
    EXPECT_NEAR(pacer.secondsToWait(0.01), 1.0 / 30.0, 1e-9);
}

} // namespace
} // namespace engine::test
