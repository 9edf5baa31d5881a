/*
 * Replays an inner action by starting, driving and stopping it loop after loop. The counted repeat
 * turns its own progress back into seconds and catches up on all loops that have passed; the
 * endless one has no duration, so it gathers time itself in step. In both, a finished loop gets
 * update(1) before its stop, and isRunning() is checked in between because that update may run a
 * callback that stops the repeat.
 */
#include "Engine/Action/Repeat.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/TimeTolerance.h"

#include <algorithm>

namespace engine {

namespace {
// A frame delta this many loops long means the clock jumped; the rest of the jump is dropped.
constexpr int kMaxLoopsPerStep = 1000;
} // namespace

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return makeObject<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: no action to repeat");
        return false;
    }
    inner_ = action;
    times_ = times;
    setDuration(action->getDuration() * static_cast<float>(times));
    return true;
}

void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
}

void Repeat::update(float t) {
    const float length = inner_->getDuration();
    const float now = t * getDuration();
    while (completed_ < times_) {
        if (!innerRunning_) {
            inner_->startWithTarget(getTarget());
            innerRunning_ = true;
        }
        const float loopStart = length * static_cast<float>(completed_);
        // An inner length of 2 repeated 3 times lasts 6: at t = 0.5, now is 3, so the first loop
        // is finished and the second gets (3 - 2) / 2 = 0.5. At t = 1 the remaining loops are
        // completed whatever the rounding.
        if (t < 1.0f && now < loopStart + length - kTimeTolerance) {
            inner_->update(std::max(0.0f, (now - loopStart) / length));
            return;
        }
        inner_->update(1.0f);
        // A stopped repeat has no target left to start another loop on.
        if (!isRunning()) {
            return;
        }
        innerRunning_ = false;
        inner_->stop();
        ++completed_;
    }
}

void Repeat::stop() {
    if (innerRunning_) {
        // Cleared first, so a nested stop() does not stop the inner action again.
        innerRunning_ = false;
        inner_->stop();
    }
    IntervalAction::stop();
}

Repeat* Repeat::clone() const {
    return Repeat::create(inner_->clone(), times_);
}

RepeatForever* RepeatForever::create(IntervalAction* action) {
    return makeObject<RepeatForever>(action);
}

bool RepeatForever::init(IntervalAction* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return false;
    }
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0f;
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    const float length = inner_->getDuration();
    elapsed_ += std::max(0.0f, dt);
    int loops = 0;
    while (elapsed_ >= length - kTimeTolerance) {
        inner_->update(1.0f);
        if (!isRunning()) {
            return;
        }
        inner_->stop();
        inner_->startWithTarget(getTarget());
        // Keeps the time left over: with length 1, 2.5 s finishes two loops and leaves 0.5. The
        // clamp covers a loop that ended slightly early within the tolerance.
        elapsed_ = std::max(0.0f, elapsed_ - length);
        // A length this close to 0 would never use up the time, so it gets one loop per step.
        // Returning here also keeps such lengths away from the division below.
        if (length <= kTimeTolerance || ++loops >= kMaxLoopsPerStep) {
            elapsed_ = 0.0f;
            return;
        }
    }
    inner_->update(elapsed_ / length);
}

void RepeatForever::stop() {
    // The inner action is started along with this one, so it is stopped only while this one runs.
    if (isRunning()) {
        inner_->stop();
    }
    Action::stop();
}

RepeatForever* RepeatForever::clone() const {
    return RepeatForever::create(inner_->clone());
}

} // namespace engine
