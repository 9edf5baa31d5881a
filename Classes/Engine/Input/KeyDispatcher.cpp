#include "Engine/Input/KeyDispatcher.h"

#include "Engine/Input/DrawOrder.h"
#include "Engine/Input/KeyListener.h"
#include "Engine/Scene/Node.h"

#include <vector>

namespace engine {

KeyDispatcher::KeyDispatcher() = default;

KeyDispatcher::~KeyDispatcher() = default;

bool KeyDispatcher::canHear(const KeyListener& listener) {
    const Node* owner = listener.getOwner();
    return listener.isEnabled() && owner && owner->isRunning() && owner->isVisibleInTree();
}

void KeyDispatcher::pressed(const KeyPress& press, Node* root) {
    if (press.repeat) {
        const auto taker = takers_.find(press.key);
        if (taker != takers_.end() && canHear(*taker->second) && taker->second->onKeyPressed) {
            const KeyListener::PressHandler handler = taker->second->onKeyPressed;
            handler(press);
        }
        return;
    }
    takers_.erase(press.key);
    if (!root) {
        return;
    }
    std::vector<Ref<Node>> nodes;
    collectInDrawOrder(root, nodes, [](const Node& node) { return !node.getKeyListeners().empty(); });
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        // A copy: handlers may add or remove listeners.
        const std::vector<Ref<KeyListener>> listeners = (*node)->getKeyListeners();
        for (const Ref<KeyListener>& listener : listeners) {
            if (listener->getOwner() != node->get() || !canHear(*listener) || !listener->onKeyPressed) {
                continue;
            }
            const KeyListener::PressHandler handler = listener->onKeyPressed;
            if (handler(press)) {
                takers_[press.key] = listener;
                return;
            }
        }
    }
}

void KeyDispatcher::released(Key key) {
    const auto taker = takers_.find(key);
    if (taker == takers_.end()) {
        return;
    }
    const Ref<KeyListener> listener = taker->second;
    takers_.erase(taker);
    if (canHear(*listener) && listener->onKeyReleased) {
        const KeyListener::ReleaseHandler handler = listener->onKeyReleased;
        handler(key);
    }
}

void KeyDispatcher::clear() {
    takers_.clear();
}

} // namespace engine
