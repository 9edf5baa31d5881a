/*
 * Offers a new touch to listeners from the topmost node down, then sends its moves and its end to
 * those that claimed it. began() fills claimers_ and forward() reads it, so a listener that
 * declined the start hears nothing more of that touch. Several listeners can claim one touch,
 * until a claimer that swallows stops the search. Both work on local copies, because handlers may
 * change listeners or dispatch again.
 */
#include "Engine/Input/TouchDispatcher.h"

#include "Engine/Input/DrawOrder.h"
#include "Engine/Input/Touch.h"
#include "Engine/Input/TouchEvent.h"
#include "Engine/Input/TouchListener.h"
#include "Engine/Scene/Node.h"

namespace engine {

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher() = default;

bool TouchDispatcher::canHear(const TouchListener& listener) {
    const Node* owner = listener.getOwner();
    return listener.isEnabled() && owner && owner->isRunning() && owner->isVisibleInTree();
}

void TouchDispatcher::dispatch(TouchPhase phase, const ScreenPoint& location, Node* root) {
    if (phase == TouchPhase::Began) {
        began(location, root);
    } else {
        forward(phase, location);
    }
}

void TouchDispatcher::began(const ScreenPoint& location, Node* root) {
    if (touch_) {
        // One finger only: a new press without a release means the release was lost.
        forward(TouchPhase::Cancelled, touch_->getLocation());
    }
    // Set even without a root: the touch is then tracked, with no claimers.
    touch_ = Touch::create(location);
    claimers_.clear();
    if (!root) {
        return;
    }
    std::vector<Ref<Node>> nodes;
    collectInDrawOrder(root, nodes, [](const Node& node) { return !node.getTouchListeners().empty(); });
    Ref<Touch> touch = touch_;
    // Backwards, because the nodes were collected from the back of the drawing to the front.
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        // A copy: handlers may add or remove listeners.
        const std::vector<Ref<TouchListener>> listeners = (*node)->getTouchListeners();
        for (const Ref<TouchListener>& listener : listeners) {
            // Checked at each turn, as an earlier handler may have detached or hidden this one.
            // Without onTouchBegan a listener can never claim, so its other handlers stay silent.
            if (listener->getOwner() != node->get() || !canHear(*listener) || !listener->onTouchBegan) {
                continue;
            }
            TouchEvent event(node->get());
            const TouchListener::BeganHandler handler = listener->onTouchBegan;
            if (!handler(touch, &event)) {
                continue;
            }
            if (touch_ != touch) {
                return; // the handler ended this touch (tests injecting from a handler)
            }
            claimers_.push_back(listener);
            if (listener->isSwallowTouches()) {
                return;
            }
        }
    }
}

void TouchDispatcher::forward(TouchPhase phase, const ScreenPoint& location) {
    if (!touch_) {
        return; // a release or move without a press (it began outside the window)
    }
    Ref<Touch> touch = touch_;
    // Also done for an end or cancel, so its handler sees the final location and delta.
    touch->moveTo(location);
    std::vector<Ref<TouchListener>> claimers = claimers_;
    // The state is cleared before the handlers run, so a touch begun from inside one is not wiped
    // afterwards.
    if (phase != TouchPhase::Moved) {
        touch_.reset();
        claimers_.clear();
    }
    for (const Ref<TouchListener>& listener : claimers) {
        // Skipped for this event only: it remains a claimer and hears later moves if it can hear
        // again.
        if (!canHear(*listener)) {
            continue;
        }
        const TouchListener::Handler& member = phase == TouchPhase::Moved   ? listener->onTouchMoved
                                               : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                                            : listener->onTouchCancelled;
        if (member) {
            TouchEvent event(listener->getOwner());
            // A copy, because the handler may replace its own member while running.
            const TouchListener::Handler handler = member;
            handler(touch, &event);
        }
    }
}

// Drops the touch without a cancel; its later moves and release are then ignored.
void TouchDispatcher::clear() {
    touch_.reset();
    claimers_.clear();
}

} // namespace engine
