#pragma once

#include "Engine/Core/Types.h"
#include "Game/GridFunctions.h"
#include "Game/Random.h"
#include "Game/TextFunctions.h"

#include <string>

namespace engine {
class Node;
class Sprite;
class Touch;
} // namespace engine
class GameManager;

// Game-wide helpers: grid geometry, random fractions and text helpers (through the headers above),
// and the screen helpers below.

// Anchors of a rectangle, as fractions of its width and height from the bottom-left corner.
enum class eOriginPositionType : int {
    TopLeft = 0,      // (0, 1)
    TopCenter = 1,    // (0.5, 1)
    TopRight = 2,     // (1, 1)
    CenterLeft = 3,   // (0, 0.5)
    Center = 4,       // (0.5, 0.5)
    CenterRight = 5,  // (1, 0.5)
    BottomLeft = 6,   // (0, 0)
    BottomCenter = 7, // (0.5, 0)
    BottomRight = 8,  // (1, 0)
};

// The anchor of the type as fractions of a node's content, for setAnchorPoint.
engine::ScreenPoint GetOriginAnchor(eOriginPositionType type);

// The anchor of node's content (or, without a node, of the visible screen) plus offset, in the
// node's own coordinates. Layout is a fixed offset in design points from a corner, edge or centre.
engine::ScreenPoint CalcPosition(const engine::ScreenPoint& offset, const engine::Node* node,
                                 eOriginPositionType type);

// True when the touch lies on the node's box (edges included).
bool NodeHitTest(const engine::Node* node, const engine::Touch* touch);

// A plain rectangle of the colour, drawn from (0, 0) to (width, height).
engine::Sprite* CreateBorder(const engine::Size& size, const engine::Color3B& color);

// The design resolution the layout is written for: 640 × 960 points, portrait.
engine::Size GetViewSize();
// The part of the design that is on screen, in design points.
engine::Size GetVisibleSize();

// True for the player's actor index (the player is always actor 0).
bool IsPlayerIndex(int actorIndex);

// The first node of that name in the running scene: direct children first, then each child's
// subtree in child order, depth first. Null without a running scene.
engine::Node* GetNode(const std::string& name);

// The running scene's game manager; null outside the in-game scene.
GameManager* GetGameManager();

// A checked downcast: the node as a T when it is one, else null.
template <typename T> T* Cast(engine::Node* node) {
    return dynamic_cast<T*>(node);
}
