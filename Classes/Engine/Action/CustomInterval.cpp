/*
 * Forwards progress to one function and the outcome to another. Each update records whether the
 * end was reached before it calls out, so a stop made from inside the last callback still reports
 * true.
 */
#include "Engine/Action/CustomInterval.h"

namespace engine {

CustomInterval* CustomInterval::create(float duration, UpdateFunction onUpdate, StopFunction onStop) {
    return makeObject<CustomInterval>(duration, std::move(onUpdate), std::move(onStop));
}

bool CustomInterval::init(float duration, UpdateFunction onUpdate, StopFunction onStop) {
    setDuration(duration);
    onUpdate_ = std::move(onUpdate);
    onStop_ = std::move(onStop);
    return true;
}

void CustomInterval::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    reachedEnd_ = false;
}

void CustomInterval::update(float t) {
    reachedEnd_ = t >= 1.0f;
    if (onUpdate_) {
        // Called through a copy, since the callback may release this action.
        UpdateFunction onUpdate = onUpdate_;
        onUpdate(t);
    }
}

void CustomInterval::stop() {
    if (!isRunning()) {
        return;
    }
    // Stopped first, so a stop() made from inside onStop returns early and does not report twice.
    IntervalAction::stop();
    if (onStop_) {
        StopFunction onStop = onStop_;
        onStop(reachedEnd_);
    }
}

CustomInterval* CustomInterval::clone() const {
    return CustomInterval::create(getDuration(), onUpdate_, onStop_);
}

} // namespace engine
