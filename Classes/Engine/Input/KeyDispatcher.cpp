/*
 * Routes key presses and stick moves to the topmost listener willing to take them, then keeps
 * later events of the same key or stick with that listener. Nodes enter a process-wide list
 * through noteListening(); a press or a fresh stick move ranks those under the given root by
 * drawing order and asks their listeners in turn. The taker is remembered per key in takers_, or
 * in stickTaker_, until release, rest or clear(). Handlers may change the scene, so nodes,
 * listeners and handlers are held or copied before a call.
 */
#include "Engine/Input/KeyDispatcher.h"

#include "Engine/Input/KeyListener.h"
#include "Engine/Scene/Node.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Never freed: nodes may outlive any owner a registry could have at the end of the process.
std::vector<Node*>& listening() {
    // Plain pointers that keep no node alive: a node must be forgotten before it is destroyed, or
    // the next ranking would follow a dangling pointer.
    static auto* nodes = new std::vector<Node*>();
    return *nodes;
}

// Where the node comes in drawing order, as the (z-order, arrival) of each node on the way down
// from the top of its tree, then the node's own place among its children: after those below zero.
using DrawPlace = std::vector<std::pair<int, int64_t>>;

DrawPlace drawPlaceOf(const Node* node, const Node** top) {
    // Stands for the node itself among its children. A child at z -1 sorts below (0, INT64_MIN),
    // while a child at z 0 sorts above it whatever its arrival, which matches children below zero
    // being drawn behind their parent.
    DrawPlace place{{0, INT64_MIN}};
    const Node* at = node;
    for (; at->getParent(); at = at->getParent()) {
        place.emplace_back(at->getLocalZOrder(), static_cast<int64_t>(at->getArrivalOrder()));
    }
    *top = at;
    // Collected from the node upwards, but comparison must start at the top of the tree: the first
    // differing ancestor decides, and z-order outweighs arrival.
    std::reverse(place.begin(), place.end());
    return place;
}

} // namespace

void KeyDispatcher::noteListening(Node* node) {
    // No check for duplicates: a node noted twice is ranked and asked twice.
    listening().push_back(node);
}

void KeyDispatcher::forgetListening(Node* node) {
    std::vector<Node*>& nodes = listening();
    // Removes every entry for the node, and does nothing when it is not listed.
    nodes.erase(std::remove(nodes.begin(), nodes.end(), node), nodes.end());
}

std::vector<Ref<Node>> KeyDispatcher::listeningTopFirst(Node* root) {
    std::vector<std::pair<DrawPlace, Node*>> placed;
    for (Node* node : listening()) {
        const Node* top = nullptr;
        DrawPlace place = drawPlaceOf(node, &top);
        // The list is shared by all trees, so nodes whose topmost ancestor is not root are
        // dropped, detached ones included.
        if (top == root && node->isRunning() && node->isVisibleInTree()) {
            placed.emplace_back(std::move(place), node);
        }
    }
    // Descending, so that the node drawn last comes first.
    std::sort(placed.begin(), placed.end(), [](const auto& l, const auto& r) { return l.first > r.first; });
    std::vector<Ref<Node>> nodes;
    nodes.reserve(placed.size());
    for (const auto& entry : placed) {
        nodes.emplace_back(entry.second);
    }
    return nodes;
}

template <typename Ask> Ref<KeyListener> KeyDispatcher::firstTaker(Node* root, const Ask& ask) {
    if (!root) {
        return nullptr;
    }
    // The ranking is finished before the first handler runs, so a node that starts listening
    // during this event is not asked for it.
    for (const Ref<Node>& node : listeningTopFirst(root)) {
        // A copy: handlers may add or remove listeners.
        const std::vector<Ref<KeyListener>> listeners = node->getKeyListeners();
        for (const Ref<KeyListener>& listener : listeners) {
            // Tested just before each call, because an earlier handler that declined may have
            // detached, disabled or hidden this listener.
            if (listener->getOwner() == node.get() && canHear(*listener) && ask(*listener)) {
                return listener;
            }
        }
    }
    return nullptr;
}

KeyDispatcher::KeyDispatcher() = default;

KeyDispatcher::~KeyDispatcher() = default;

bool KeyDispatcher::canHear(const KeyListener& listener) {
    const Node* owner = listener.getOwner();
    // The owner is tested for null before it is used; a detached listener hears nothing.
    return listener.isEnabled() && owner && owner->isRunning() && owner->isVisibleInTree();
}

void KeyDispatcher::pressed(const KeyPress& press, Node* root) {
    if (press.repeat) {
        const auto taker = takers_.find(press.key);
        // A taker that is hidden or disabled for now stays the taker, and no other listener gets
        // the repeat. The handler's result is ignored here.
        if (taker != takers_.end() && canHear(*taker->second) && taker->second->onKeyPressed) {
            // Called through a copy, since the handler may replace onKeyPressed or clear takers_
            // while it runs.
            const KeyListener::PressHandler handler = taker->second->onKeyPressed;
            handler(press);
        }
        return;
    }
    // A new press drops the old taker first, so if nobody takes this one, its repeats and release
    // go nowhere.
    takers_.erase(press.key);
    const Ref<KeyListener> taker = firstTaker(root, [&press](const KeyListener& listener) {
        const KeyListener::PressHandler handler = listener.onKeyPressed;
        return handler && handler(press);
    });
    if (taker) {
        takers_[press.key] = taker;
    }
}

void KeyDispatcher::released(Key key) {
    const auto taker = takers_.find(key);
    if (taker == takers_.end()) {
        return;
    }
    // Held locally and erased before the call, so the handler can change takers_ freely. The entry
    // goes even when the listener can no longer hear.
    const Ref<KeyListener> listener = taker->second;
    takers_.erase(taker);
    if (canHear(*listener) && listener->onKeyReleased) {
        const KeyListener::ReleaseHandler handler = listener->onKeyReleased;
        handler(key);
    }
}

void KeyDispatcher::stickMoved(const ScreenPoint& stick, Node* root) {
    // An exact comparison: small drift such as (0.01, 0) is not rest and keeps the taker.
    const bool atRest = stick.x == 0.0f && stick.y == 0.0f;
    if (stickTaker_) {
        const Ref<KeyListener> taker = stickTaker_;
        // Let go before the handler runs, so that a stick taken anew from inside it is not wiped
        // afterwards.
        if (atRest) {
            stickTaker_.reset();
        }
        if (canHear(*taker) && taker->onStickMoved) {
            const KeyListener::StickHandler handler = taker->onStickMoved;
            handler(stick);
        }
        return;
    }
    if (atRest) {
        return;
    }
    // While nobody has the stick, every report off rest asks again: if (0.3, 0) is declined, (0.5,
    // 0) is offered afresh.
    stickTaker_ = firstTaker(root, [&stick](const KeyListener& listener) {
        const KeyListener::StickHandler handler = listener.onStickMoved;
        return handler && handler(stick);
    });
}

// Unlike a held key, a stick still off rest is offered again at its next report.
void KeyDispatcher::clear() {
    takers_.clear();
    stickTaker_.reset();
}

} // namespace engine
