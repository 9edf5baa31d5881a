/*
 * Walks through its steps in order, turning overall progress into seconds and then into progress
 * within the current step. The index, the started flag and the start time carry the position from
 * one update to the next. One update may finish several steps, and a step is started only when it
 * is reached.
 */
#include "Engine/Action/Sequence.h"

#include "Engine/Action/StepList.h"
#include "Engine/Core/TimeTolerance.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& steps) {
    return makeObject<Sequence>(steps);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& steps) {
    steps_ = keepSteps(steps, "Sequence");
    float duration = 0.0f;
    for (const Ref<FiniteTimeAction>& step : steps_) {
        duration += step->getDuration();
    }
    setDuration(duration);
    return true;
}

void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    currentStart_ = 0.0f;
}

void Sequence::update(float t) {
    const float now = t * getDuration();
    while (current_ < steps_.size()) {
        FiniteTimeAction* step = steps_[current_];
        if (!currentStarted_) {
            step->startWithTarget(getTarget());
            currentStarted_ = true;
        }
        const float length = step->getDuration();
        const float end = currentStart_ + length;
        // With steps of 1 s and 3 s, t = 0.5 means 2 s: the first step is completed and the second
        // gets (2 - 1) / 3, a third. At t = 1 the time is ignored, so rounding cannot leave a step
        // unfinished.
        if (t < 1.0f && now < end - kTimeTolerance) {
            // The step before may end early within the tolerance, which would make this slightly
            // negative without the clamp.
            step->update(length > 0.0f ? std::max(0.0f, (now - currentStart_) / length) : 1.0f);
            return;
        }
        step->update(1.0f);
        // Any step may run code that stops the whole sequence (a callback removing the node).
        if (!isRunning()) {
            return;
        }
        step->stop();
        ++current_;
        currentStarted_ = false;
        currentStart_ = end;
    }
}

void Sequence::stop() {
    // Steps not yet reached were never started, so only the current one is stopped.
    if (currentStarted_ && current_ < steps_.size()) {
        currentStarted_ = false;
        steps_[current_]->stop();
    }
    IntervalAction::stop();
}

Sequence* Sequence::clone() const {
    return Sequence::create(cloneSteps(steps_));
}

} // namespace engine
