#pragma once

#include "Engine/Core/Types.h"
#include "game/actors/ActorWorld.h"

namespace engine {
class Node;
} // namespace engine

namespace widgettest {

// The running in-game scene of ActorWorld, a screen of the chosen shape, and a listener below the
// interface that hears the touches the widgets let through, as the floor's would.
class WidgetWorld : public actortest::ActorWorld {
protected:
    void SetUp() override;

    // The screens the interface is laid out for, by their pixels: the design's own 2:3, a tall phone
    // (visible 640 × 1137.8 points) and a tablet (visible 720 × 960 points).
    static constexpr engine::Size kDesignScreen{640.0f, 960.0f};
    static constexpr engine::Size kTallPhone{1080.0f, 1920.0f};
    static constexpr engine::Size kTablet{1536.0f, 2048.0f};
    // Widgets built afterwards lay themselves out on this screen.
    void useScreen(const engine::Size& framePixels);
    // The hero (actor 0) on its cell.
    Actor* placeHero();

    static engine::ScreenPoint middleOf(const engine::Node* node);
    // The point of the node's content at the fractions (0, 0 bottom left; 1, 1 top right), on screen.
    static engine::ScreenPoint worldPointOf(const engine::Node* node, float fractionX, float fractionY);
    // A finger down at one point and up at another, then one frame.
    void touch(const engine::ScreenPoint& began, const engine::ScreenPoint& ended);
    void tap(const engine::ScreenPoint& at) { touch(at, at); }
    int pressOK() const;
    int playedEffects() const;

    static constexpr Vec2i kHeroCell{5, 5};
};

// Points on screen agree to a thousandth of a point (the tall phone's height is not a whole number).
::testing::AssertionResult pointNear(const engine::ScreenPoint& actual, const engine::ScreenPoint& expected);

} // namespace widgettest
