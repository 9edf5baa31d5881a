/*
 * Provides the screen and scene helpers used across the game. Layout goes from an anchor type to a
 * fraction of a size and then to a position, measured on a node or on the visible screen. Objects
 * in the running scene are found by name through a recursive search, and GetGameManager adds a
 * type check to that search. Nothing found is cached, so each call walks the current scene again.
 */
#include "Game/GameFunctions.h"

#include "Engine/Input/Touch.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Sprite.h"
#include "Game/Object/GameManager.h"

#include <array>

namespace {

// The parent itself is not compared, only what lies below it.
engine::Node* findDescendant(const engine::Node* parent, const std::string& name) {
    for (engine::Node* child : parent->getChildren()) {
        if (child->getName() == name) {
            return child;
        }
    }
    // A second pass, so that a direct child wins over a deeper node of the same name even when the
    // deeper one sits under an earlier child.
    for (engine::Node* child : parent->getChildren()) {
        if (engine::Node* found = findDescendant(child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

engine::ScreenPoint GetOriginAnchor(eOriginPositionType type) {
    // The order must match the numbering of eOriginPositionType, since the type is used directly
    // as the index.
    static const std::array<engine::ScreenPoint, 9> kAnchors = {
        engine::ScreenPoint(0.0f, 1.0f), engine::ScreenPoint(0.5f, 1.0f), engine::ScreenPoint(1.0f, 1.0f),
        engine::ScreenPoint(0.0f, 0.5f), engine::ScreenPoint(0.5f, 0.5f), engine::ScreenPoint(1.0f, 0.5f),
        engine::ScreenPoint(0.0f, 0.0f), engine::ScreenPoint(0.5f, 0.0f), engine::ScreenPoint(1.0f, 0.0f),
    };
    // A negative type turns into a very large index here, so the single upper bound check catches
    // it too.
    const auto index = static_cast<size_t>(type);
    // A type that does not exist gives the bottom-left corner, where a node placed by it is still seen.
    return index < kAnchors.size() ? kAnchors[index] : engine::ScreenPoint();
}

// For a 640 by 960 node, Center with offset (10, -20) gives (320 + 10, 480 - 20), which is (330,
// 460).
engine::ScreenPoint CalcPosition(const engine::ScreenPoint& offset, const engine::Node* node,
                                 eOriginPositionType type) {
    const engine::Size size = node ? node->getContentSize() : GetVisibleSize();
    const engine::ScreenPoint anchor = GetOriginAnchor(type);
    return engine::ScreenPoint(size.width * anchor.x, size.height * anchor.y) + offset;
}

bool NodeHitTest(const engine::Node* node, const engine::Touch* touch) {
    if (!node || !touch) {
        return false;
    }
    // The node's own origin is carried to world space and paired with the size of its bounding
    // box, so the area tested is an upright rectangle.
    const engine::Rect box(node->convertToWorldSpace(engine::ScreenPoint()), node->getBoundingBox().size);
    return box.containsPoint(touch->getLocation());
}

engine::Sprite* CreateBorder(const engine::Size& size, const engine::Color3B& color) {
    engine::Sprite* border = engine::Sprite::create();
    border->setTextureRect(engine::Rect(0.0f, 0.0f, size.width, size.height));
    border->setColor(color);
    return border;
}

engine::Size GetViewSize() {
    return engine::Size(engine::Runtime::kDesignWidth, engine::Runtime::kDesignHeight);
}

// The runtime exists from its first use for the whole process, so there is no moment at which the
// visible size cannot be asked for.
engine::Size GetVisibleSize() {
    return engine::Runtime::instance().getVisibleSize();
}

bool IsPlayerIndex(int actorIndex) {
    return actorIndex == 0;
}

engine::Node* GetNode(const std::string& name) {
    const engine::Scene* scene = engine::Runtime::instance().getRunningScene();
    return scene ? findDescendant(scene, name) : nullptr;
}

// Null also results when a node has the name but is not a GameManager, because the cast checks the
// real type.
GameManager* GetGameManager() {
    return Cast<GameManager>(GetNode("GameManager"));
}
