#pragma once

#include "Engine/Core/Object.h"

#include <functional>

namespace engine {

class Node;
class Touch;
class TouchEvent;

// A single-touch listener, attached to a node with Node::addTouchListener.
// onTouchBegan returns whether the listener claims the touch; only claimed touches report moved,
// ended and cancelled. A claiming listener that swallows keeps the touch from listeners below it.
// Handlers may remove or destroy their node, or any other.
class TouchListener : public Object {
public:
    using BeganHandler = std::function<bool(Touch*, TouchEvent*)>;
    using Handler = std::function<void(Touch*, TouchEvent*)>;

    static TouchListener* create();
    bool init() { return true; }

    BeganHandler onTouchBegan;
    Handler onTouchMoved;
    Handler onTouchEnded;
    Handler onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    // A disabled listener hears nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The node it is attached to; null when detached or when the node is gone.
    Node* getOwner() const { return owner_; }
    void setOwner(Node* owner) { owner_ = owner; }

    TouchListener() = default;

private:
    Node* owner_ = nullptr;
    bool swallow_ = false;
    bool enabled_ = true;
};

} // namespace engine
