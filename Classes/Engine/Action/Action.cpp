/*
 * Turns frame time into progress from 0 to 1 for timed actions and fires instant ones once per
 * start. An interval's step adds up deltas and passes the fraction to update; an instant action's
 * step goes straight to update(1). Starting again resets the progress, so an action can be
 * replayed.
 */
#include "Engine/Action/Action.h"

#include "Engine/Core/TimeTolerance.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0f;
    done_ = false;
}

void IntervalAction::step(float dt) {
    if (done_) {
        return;
    }
    elapsed_ += std::max(0.0f, dt);
    const float duration = getDuration();
    float t = 1.0f;
    // With duration 2 and 0.5 s elapsed, t is 0.25. Duration 0 fails this test, so it never
    // divides.
    if (elapsed_ < duration - kTimeTolerance) {
        t = elapsed_ / duration;
    }
    // Marked before update: the update may run callbacks that stop this very action.
    done_ = t >= 1.0f;
    update(t);
}

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    executed_ = false;
}

void InstantAction::step(float /*dt*/) {
    update(1.0f);
}

void InstantAction::update(float /*t*/) {
    if (executed_) {
        return;
    }
    executed_ = true;
    execute();
}

} // namespace engine
