#include "Engine/Backends/Sdl/SdlBackend.h"
#include "Engine/Runtime/Runtime.h"
#include "LogCapture.h"
#include "OffscreenWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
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

namespace engine::test {
namespace {

// The pad's events as "pressed A", "released A", "stick x,y"; others are left out.
std::vector<std::string> described(const std::vector<PlatformEvent>& events) {
    std::vector<std::string> out;
    for (const PlatformEvent& event : events) {
        const char* button = event.keyPress.key == Key::PadA ? "A" : "?";
        if (event.kind == PlatformEvent::Kind::KeyPressed) {
            out.push_back(std::string("pressed ") + button);
        } else if (event.kind == PlatformEvent::Kind::KeyReleased) {
            out.push_back(std::string("released ") + button);
        } else if (event.kind == PlatformEvent::Kind::StickMoved) {
            out.push_back("stick " + std::to_string(static_cast<int>(event.stick.x)) + "," +
                          std::to_string(static_cast<int>(event.stick.y)));
        }
    }
    return out;
}

std::vector<PlatformEvent> drain(SdlBackend& backend) {
    SDL_PumpEvents();
    std::vector<PlatformEvent> events;
    backend.pollEvents(events);
    return events;
}

// A pad plugged in while the game runs is heard, and one pulled out mid-press lets go of what it
// held; plugging it back in, and out again, is as safe (SDL's virtual pad stands in for a real one).
TEST(SdlBackend, APadCanBePluggedInAndPulledOutAtAnyTime) {
    // The offscreen window never has the focus, without which SDL keeps a pad's input back.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    std::unique_ptr<SdlBackend> backend = openOffscreenWindow(270, 480);
    ASSERT_TRUE(backend);
    drain(*backend);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                                     SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        drain(*backend); // the pad is opened
        SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(pad, nullptr) << "the back end opened the pad it was told of";
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1), 0) << SDL_GetError();
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767), 0) << SDL_GetError();
        SDL_JoystickUpdate();
        EXPECT_EQ(described(drain(*backend)), (std::vector<std::string>{"stick 1,0", "pressed A"}));
        ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
        // Once each, whether SDL reports them before the removal or the translator after it.
        EXPECT_EQ(described(drain(*backend)), (std::vector<std::string>{"stick 0,0", "released A"}))
            << "pulled out, it lets go of A and the stick";
    }
}

} // namespace
} // namespace engine::test
