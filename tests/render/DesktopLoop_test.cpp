#include "DesktopLoop.h"
#include "OffscreenWindow.h"

#include "Engine/Input/Touch.h"
#include "Engine/Input/TouchListener.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"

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

} // namespace
} // namespace desktop
