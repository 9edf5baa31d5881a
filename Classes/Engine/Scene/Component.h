#pragma once

#include "Engine/Core/Object.h"

namespace engine {

class Node;

// Behaviour attached to a node. The node keeps its components; a component is told when it is
// added to or removed from its node, and when the node enters or leaves the running scene.
// Destroying the node calls none of these: it only clears the owner.
class Component : public Object {
public:
    virtual bool init() { return true; }

    // Null until added to a node.
    Node* getOwner() const { return owner_; }

    virtual void onAdd() {}
    virtual void onRemove() {}
    virtual void onEnter() {}
    virtual void onExit() {}

    // Set by Node::addComponent / removeComponent.
    void setOwner(Node* owner) { owner_ = owner; }

    Component() = default;

private:
    Node* owner_ = nullptr;
};

} // namespace engine
