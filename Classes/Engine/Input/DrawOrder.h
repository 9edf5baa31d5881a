#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Scene/Node.h"

#include <vector>

namespace engine {

// The visible nodes of the tree for which `wanted` holds, in drawing order (the last one is drawn
// on top): the order in which input asks its listeners, from the back.
template <typename Wanted>
void collectInDrawOrder(Node* node, std::vector<Ref<Node>>& out, const Wanted& wanted) {
    if (!node->isVisible()) {
        return;
    }
    const std::vector<Node*>& children = node->getChildrenInDrawOrder();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectInDrawOrder(children[i], out, wanted);
    }
    if (wanted(*node)) {
        out.emplace_back(node);
    }
    for (; i < children.size(); ++i) {
        collectInDrawOrder(children[i], out, wanted);
    }
}

} // namespace engine
