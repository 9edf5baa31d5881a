#pragma once

namespace engine {

class Node;

// Handed to every touch handler with the touch.
class TouchEvent {
public:
    explicit TouchEvent(Node* currentTarget) : currentTarget_(currentTarget) {}
    // The node whose listener is being called.
    Node* getCurrentTarget() const { return currentTarget_; }

private:
    Node* currentTarget_ = nullptr;
};

} // namespace engine
