/*
 * Supports widget tests with a running in-game scene, a choice of screen and touches given at
 * points on screen. Points are worked out from a node's content size and turned into world
 * coordinates, then injected into the runtime as a touch. The sound counts read the recorded audio
 * calls, which tells a test whether a widget answered.
 */
#include "game/Widget/WidgetWorld.h"

#include "Engine/Input/TouchListener.h"
#include "Engine/Runtime/Runtime.h"

#include <cmath>

namespace widgettest {

void WidgetWorld::SetUp() {
    ActorWorld::SetUp();
    listenBelow();
}

void WidgetWorld::useScreen(const engine::Size& framePixels) {
    engine::Runtime::instance().applyFramePixels(framePixels);
}

Actor* WidgetWorld::placeHero() {
    return place("Hero", kHeroCell);
}

engine::ScreenPoint WidgetWorld::middleOf(const engine::Node* node) {
    return worldPointOf(node, 0.5f, 0.5f);
}

engine::ScreenPoint WidgetWorld::worldPointOf(const engine::Node* node, float fractionX, float fractionY) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::ScreenPoint(size.width * fractionX, size.height * fractionY));
}

// Both halves of the touch are injected before the frame runs, so no frame passes while the finger
// is down.
void WidgetWorld::touch(const engine::ScreenPoint& began, const engine::ScreenPoint& ended) {
    engine::Runtime::instance().injectTouchBegan(began);
    engine::Runtime::instance().injectTouchEnded(ended);
    stepFrames(1);
}

int WidgetWorld::pressOK() const {
    return audio().count("playEffect", "Sound/SE/InGame/PressOK.mp3");
}

int WidgetWorld::playedEffects() const {
    return audio().count("playEffect");
}

::testing::AssertionResult pointNear(const engine::ScreenPoint& actual, const engine::ScreenPoint& expected) {
    constexpr float kTolerance = 1e-3f;
    // The axes are compared separately, and a coordinate that is not a number fails the
    // comparison.
    if (std::fabs(actual.x - expected.x) <= kTolerance && std::fabs(actual.y - expected.y) <= kTolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", " << expected.y << ")";
}

} // namespace widgettest
