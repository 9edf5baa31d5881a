#include "DesktopLoop.h"
#include "Engine/Runtime/HeadlessBackend.h"
#include "OffscreenWindow.h"
#include "Recording.h"

#include "Engine/Input/Touch.h"
#include "Engine/Input/TouchListener.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

#include <memory>

namespace desktop {
namespace {

// Opens the window and notes the game's clock when the finger goes down and when it comes up.
class PressTimer : public engine::Application {
public:
    PressTimer(double& began, double& ended) : m_began(began), m_ended(ended) {}

    bool applicationDidFinishLaunching() override {
        engine::Runtime& runtime = engine::Runtime::instance();
        runtime.createView("Gloomhold");
        runtime.setFrameInterval(1.0 / 30.0);
        engine::test::keepLoadedLibrariesLoaded();
        engine::Scene* scene = engine::Scene::create();
        engine::TouchListener* listener = engine::TouchListener::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::TouchEvent*) {
            m_began = engine::Runtime::instance().now();
            return true;
        };
        listener->onTouchEnded = [this](engine::Touch*, engine::TouchEvent*) {
            m_ended = engine::Runtime::instance().now();
        };
        scene->addTouchListener(listener);
        runtime.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    double& m_began;
    double& m_ended;
};

// A script played in a window runs on the virtual clock, and so does the game's own reading of
// it: a press the script holds for a second lasts a second, however fast the frames are drawn.
TEST(DesktopLoop, AScriptedPressInAWindowLastsAsLongAsTheScriptHoldsIt) {
    DesktopOptions options;
    options.windowWidth = 270;
    options.windowHeight = 480;
    options.frames = 45;
    options.inputFile = "press.txt"; // the script below, as read from it
    const InputScript script = parseInputScript("0.1 down 10 10\n1.1 up 10 10\n");
    ASSERT_TRUE(script.ok()) << script.error;
    double began = -1.0;
    double ended = -1.0;
    EXPECT_EQ(runDesktop(options, script, Recording(), std::make_unique<PressTimer>(began, ended)), 0);
    ASSERT_GE(began, 0.0);
    EXPECT_NEAR(ended - began, 1.0, 1.5 / 30.0);
}

// The player's own input, as the window reports it, is written down, not only what a script posts.
class PlayerAtTheKeyboard : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Runtime& runtime = engine::Runtime::instance();
        runtime.createView("Gloomhold");
        runtime.runWithScene(engine::Scene::create());
        auto* backend = dynamic_cast<engine::HeadlessBackend*>(&runtime.getBackend());
        if (backend) {
            engine::PlatformEvent key;
            key.kind = engine::PlatformEvent::Kind::KeyPressed;
            key.keyPress.key = engine::Key::W;
            backend->queueEvent(key);
            engine::PlatformEvent touch;
            touch.kind = engine::PlatformEvent::Kind::TouchBegan;
            touch.pixel = engine::ScreenPoint(100, 200);
            backend->queueEvent(touch);
        }
        return backend != nullptr;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(DesktopLoop, ARecordingHoldsThePlayersOwnKeysAndTouches) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "gloomhold_player_recording.txt").string();
    DesktopOptions options;
    options.headless = true;
    options.frames = 5;
    options.recordFile = path;
    EXPECT_EQ(runDesktop(options, InputScript(), Recording(), std::make_unique<PlayerAtTheKeyboard>()), 0);
    const Recording recording = readRecording(path, GLOOMHOLD_VERSION);
    ASSERT_TRUE(recording.ok()) << recording.error;
    ASSERT_EQ(recording.events.size(), 2u);
    EXPECT_EQ(recording.events[0].frame, 1);
    EXPECT_EQ(recording.events[0].event.keyPress.key, engine::Key::W);
    EXPECT_EQ(recording.events[1].event.pixel, engine::ScreenPoint(100, 200));
    EXPECT_EQ(recording.endFrame, 5);
    std::remove(path.c_str());
}

} // namespace
} // namespace desktop
