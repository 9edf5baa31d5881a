#include "Engine/Runtime/Runtime.h"
#include "Engine/Runtime/SdlBackend.h"
#include "LogCapture.h"
#include "OffscreenWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace engine::test {
namespace {

TEST(SdlBackend, OpensTheWindowItWasAskedFor) {
    std::unique_ptr<SdlBackend> backend = openOffscreenWindow(270, 480);
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->getFramePixels(), Size(270, 480));
    EXPECT_FALSE(backend->isHeadless());
    EXPECT_FALSE(backend->getRenderer().isHeadless());
    const double first = backend->now();
    backend->sleep(0.002);
    EXPECT_GT(backend->now(), first) << "the clock runs";
}

// A scripted run on a window: the game's clock is the frames stepped, whatever the machine's speed,
// while pacing still has the real time.
TEST(SdlBackend, AVirtualClockMovesOnlyWithTheSteppedFrames) {
    Runtime& runtime = Runtime::instance();
    std::unique_ptr<SdlBackend> window = openOffscreenWindow(270, 480, true, true);
    ASSERT_TRUE(window);
    SdlBackend* backend = window.get();
    runtime.setBackend(std::move(window));
    EXPECT_EQ(runtime.now(), 0.0);
    const double wall = backend->wallClock();
    backend->sleep(0.002);
    EXPECT_EQ(runtime.now(), 0.0) << "real time passing moves nothing";
    EXPECT_GT(backend->wallClock(), wall);
    runtime.step(1.0 / 30.0);
    runtime.step(1.0 / 30.0);
    EXPECT_DOUBLE_EQ(runtime.now(), 2.0 / 30.0);
    backend->advanceClock(-1.0);
    EXPECT_DOUBLE_EQ(runtime.now(), 2.0 / 30.0) << "the clock never runs backwards";
    runtime.reset();
}

TEST(SdlBackend, DeliversSdlEventsAsPlatformEvents) {
    std::unique_ptr<SdlBackend> backend = openOffscreenWindow(270, 480);
    ASSERT_TRUE(backend);
    std::vector<PlatformEvent> events;
    backend->pollEvents(events); // whatever opening the window queued

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10;
    press.button.y = 20;
    SDL_Event minimised{};
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    for (SDL_Event* event : {&press, &minimised, &quit}) {
        ASSERT_EQ(SDL_PushEvent(event), 1) << SDL_GetError();
    }
    backend->waitForEvents(1.0); // returns at once: events are queued
    events.clear();
    backend->pollEvents(events);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, PlatformEvent::Kind::TouchBegan);
    EXPECT_EQ(events[0].pixel, ScreenPoint(10, 20));
    EXPECT_EQ(events[1].kind, PlatformEvent::Kind::TouchCancelled);
    EXPECT_EQ(events[2].kind, PlatformEvent::Kind::EnterBackground);
    EXPECT_EQ(events[3].kind, PlatformEvent::Kind::Quit);
    EXPECT_TRUE(backend->isInBackground());
}

TEST(SdlBackend, F11TogglesFullscreenAndReachesNothingElse) {
    std::unique_ptr<SdlBackend> backend = openOffscreenWindow(270, 480);
    ASSERT_TRUE(backend);
    std::vector<PlatformEvent> events;
    backend->pollEvents(events);
    ASSERT_FALSE(backend->isFullscreen());

    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    ASSERT_EQ(SDL_PushEvent(&f11), 1) << SDL_GetError();
    events.clear();
    backend->pollEvents(events);
    EXPECT_TRUE(backend->isFullscreen());
    for (const PlatformEvent& event : events) {
        EXPECT_NE(event.kind, PlatformEvent::Kind::Quit);
    }
    backend->toggleFullscreen();
    EXPECT_FALSE(backend->isFullscreen());
    EXPECT_EQ(backend->getWindowedPlace().width, 270) << "the window's own size, not the screen's";
    EXPECT_EQ(backend->getWindowedPlace().height, 480);
}

TEST(SdlBackend, AMissingIconIsOneLogLineAndTheWindowOpensAnyway) {
    LogCapture log;
    SdlWindowOptions options;
    options.width = 100;
    options.height = 100;
    options.iconFile = "/nonexistent-gloomhold-folder/icon.png";
    std::unique_ptr<SdlBackend> backend = SdlBackend::create(options);
    ASSERT_TRUE(backend);
    keepLoadedLibrariesLoaded();
    EXPECT_EQ(log.countContaining("no icon from \"/nonexistent-gloomhold-folder/icon.png\""), 1);
}

} // namespace
} // namespace engine::test
