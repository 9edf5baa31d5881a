/*
 * Checks that a text script of timed pointer events parses into a list, that a damaged one yields
 * an error and no events, and that a player feeds the list to the runtime as time passes. The last
 * test joins the stages: postDue hands over the events whose time has come, and a runtime step
 * then lets the scene's touch listener hear them. It works on the shared Runtime instance, so it
 * resets it before and after.
 */
#include "InputScript.h"

#include "Engine/Input/Touch.h"
#include "Engine/Input/TouchListener.h"
#include "Engine/Runtime/HeadlessBackend.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace desktop {
namespace {

using Kind = ScriptedPointerEvent::Kind;

TEST(InputScript, ReadsOneEventALineAndSkipsCommentsAndBlankLines) {
    // Also covers a comment after an event, a CRLF line end and two events at the same time, 1.25,
    // which keep their written order.
    const InputScript script = parseInputScript("# a tap on the title, then a drag\n"
                                                "\n"
                                                "0.5 tap 270 480\n"
                                                "1 down 10.5 20   # press\n"
                                                "1.25 move 40 20\n"
                                                "1.25 up 40 20\r\n");
    ASSERT_TRUE(script.ok()) << script.error;
    ASSERT_EQ(script.events.size(), 4u);
    EXPECT_EQ(script.events[0].kind, Kind::Tap);
    EXPECT_DOUBLE_EQ(script.events[0].seconds, 0.5);
    EXPECT_EQ(script.events[0].pixel, engine::ScreenPoint(270, 480));
    EXPECT_EQ(script.events[1].kind, Kind::Down);
    EXPECT_EQ(script.events[1].pixel, engine::ScreenPoint(10.5f, 20));
    EXPECT_EQ(script.events[2].kind, Kind::Move);
    EXPECT_EQ(script.events[3].kind, Kind::Up);
}

TEST(InputScript, ABadLineIsRefusedWithItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0 tap 1 2\nsoon tap 1 2\n", "line 2: \"soon\""},
        {"-1 tap 1 2\n", "line 1:"},
        {"2 tap 1 2\n1 tap 1 2\n", "line 2: the time 1 is earlier"},
        {"0 press 1 2\n", "\"press\""},
        {"0 tap 1\n", "line 1: wants"},
        {"0 tap 1 2 3\n", "line 1: wants"},
        {"0 tap x 2\n", "\"x 2\""},
        {"0 tap 1e400 2\n", "line 1:"},
        {"nan tap 1 2\n", "line 1:"},
        {"# fine\n\n0 tap 1 2\n0.1 tap 5 5junk\n", "line 4:"},
    };
    for (const Case& c : cases) {
        const InputScript script = parseInputScript(c.text);
        EXPECT_FALSE(script.ok()) << c.text;
        EXPECT_NE(script.error.find(c.error), std::string::npos) << script.error;
        // Good lines before the bad one are dropped too, as in the first case.
        EXPECT_TRUE(script.events.empty());
    }
    EXPECT_FALSE(readInputScript("/nonexistent/gloomhold-input.txt").ok());
}

// The events reach the game as the mouse's do: window pixels, top-left origin, through the view.
TEST(InputScript, ThePlayerPostsEachEventWhenItsTimeComesThroughTheMousesPath) {
    engine::Runtime& runtime = engine::Runtime::instance();
    runtime.reset();
    runtime.setBackend(std::make_unique<engine::HeadlessBackend>(engine::Size(320, 480)));
    engine::Scene* scene = engine::Scene::create();
    runtime.runWithScene(scene);
    std::vector<std::string> heard;
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->onTouchBegan = [&heard](engine::Touch* touch, engine::TouchEvent*) {
        heard.push_back("began " + std::to_string(static_cast<int>(touch->getLocation().x)) + "," +
                        std::to_string(static_cast<int>(touch->getLocation().y)));
        return true;
    };
    listener->onTouchEnded = [&heard](engine::Touch*, engine::TouchEvent*) { heard.push_back("ended"); };
    scene->addTouchListener(listener);

    InputScriptPlayer player(parseInputScript("0.1 tap 160 0\n0.2 down 0 480\n0.3 up 0 480\n").events);
    player.postDue(0.0, runtime);
    runtime.step(0.1);
    EXPECT_TRUE(heard.empty());
    player.postDue(0.1, runtime);
    runtime.step(0.1);
    // Pixel (160, 0) is the top middle of the 320x480 frame: x doubles to 320, and y, counted from
    // the bottom, becomes 960.
    EXPECT_EQ(heard, (std::vector<std::string>{"began 320,960", "ended"}))
        << "half-size frame: points are doubled";
    // 0.25 lies between the down at 0.2 and the up at 0.3, so the up stays pending and the player
    // is not finished.
    player.postDue(0.25, runtime);
    runtime.step(0.1);
    EXPECT_EQ(heard.back(), "began 0,0");
    EXPECT_FALSE(player.isFinished());
    player.postDue(0.3, runtime);
    runtime.step(0.1);
    EXPECT_EQ(heard.back(), "ended");
    EXPECT_TRUE(player.isFinished());
    runtime.reset();
}

} // namespace
} // namespace desktop
