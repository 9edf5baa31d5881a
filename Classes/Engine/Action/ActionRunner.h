#pragma once

#include "Engine/Core/Object.h"

#include <vector>

namespace engine {

class Node;

// Advances the actions of running nodes once per frame. A node is listed while it is running and
// has actions; the list retains it, so a node whose action removes it from the tree lives until the
// frame's actions are done with it. Nodes added during a frame's pass start moving on the next frame.
class ActionRunner {
public:
    void add(Node* node);
    void remove(Node* node);
    bool contains(const Node* node) const;
    size_t size() const { return nodes_.size(); }

    void update(float dt);
    // Forgets every node (their actions stay with them, paused).
    void clear();

private:
    std::vector<Ref<Node>> nodes_;
};

} // namespace engine
