#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Types.h"
#include "Engine/Input/Key.h"

#include <functional>

namespace engine {

class Node;

// A keyboard listener, attached to a node with Node::addKeyListener. A key press asks the
// listeners of the running tree from the node drawn on top downwards; the first onKeyPressed that
// returns true takes the key, and only that listener hears its release. Handlers may remove or
// destroy their node, or any other.
class KeyListener : public Object {
public:
    using PressHandler = std::function<bool(const KeyPress&)>;
    using ReleaseHandler = std::function<void(Key)>;
    // A gamepad's left stick, x right and y up, each from -1 to 1; (0, 0) at rest.
    using StickHandler = std::function<bool(const ScreenPoint&)>;

    static KeyListener* create();
    bool init() { return true; }

    PressHandler onKeyPressed;
    ReleaseHandler onKeyReleased;
    // Asked as a press is, when the stick leaves its rest; the listener that takes it hears every
    // move until the stick is back at rest, that last one included.
    StickHandler onStickMoved;

    // A disabled listener hears nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The node it is attached to; null when detached or when the node is gone.
    Node* getOwner() const { return owner_; }
    void setOwner(Node* owner) { owner_ = owner; }

    KeyListener() = default;

private:
    Node* owner_ = nullptr;
    bool enabled_ = true;
};

} // namespace engine
