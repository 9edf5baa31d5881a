/*
 * Steps the actions of the listed nodes once per pass and drops the nodes that have none left. The
 * flag on each node mirrors its place in the list, so membership is tested without a search. Flag
 * and list must change together.
 */
#include "Engine/Action/ActionRunner.h"

#include "Engine/Scene/Node.h"

#include <algorithm>

namespace engine {

void ActionRunner::add(Node* node) {
    if (!node || node->inActionRunner_) {
        return;
    }
    node->inActionRunner_ = true;
    nodes_.emplace_back(node);
}

void ActionRunner::remove(Node* node) {
    if (!node || !node->inActionRunner_) {
        return;
    }
    // Cleared before the erase, which may release the last reference to the node.
    node->inActionRunner_ = false;
    auto it = std::find(nodes_.begin(), nodes_.end(), node);
    if (it != nodes_.end()) {
        nodes_.erase(it);
    }
}

bool ActionRunner::contains(const Node* node) const {
    return node && node->inActionRunner_;
}

void ActionRunner::update(float dt) {
    // The copy keeps every node alive through the pass, whatever its actions do to the tree.
    const std::vector<Ref<Node>> nodes = nodes_;
    for (const Ref<Node>& node : nodes) {
        // The copied list still holds nodes that an earlier action in this pass removed.
        if (!node->inActionRunner_) {
            continue;
        }
        node->stepActions(dt);
        if (node->actions_.empty()) {
            remove(node);
        }
    }
}

void ActionRunner::clear() {
    for (Ref<Node>& node : nodes_) {
        node->inActionRunner_ = false;
    }
    nodes_.clear();
}

} // namespace engine
