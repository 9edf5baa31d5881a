/*
 * Starts all its actions together and feeds each one progress measured against its own length. An
 * action whose time is up gets update(1), is flagged as finished and is skipped from then on,
 * while longer ones go on. The flags also tell stop which actions still need stopping.
 */
#include "Engine/Action/Spawn.h"

#include "Engine/Action/StepList.h"
#include "Engine/Core/TimeTolerance.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return makeObject<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = keepSteps(actions, "Spawn");
    float duration = 0.0f;
    for (const Ref<FiniteTimeAction>& action : actions_) {
        duration = std::max(duration, action->getDuration());
    }
    setDuration(duration);
    return true;
}

void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (Ref<FiniteTimeAction>& action : actions_) {
        action->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    const float now = t * getDuration();
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) {
            continue;
        }
        FiniteTimeAction* action = actions_[i];
        const float length = action->getDuration();
        // With actions of 1 s and 4 s, t = 0.5 means 2 s: the first is completed and the second
        // gets 2 / 4 = 0.5. Passing this test means the length is above 0, so the division is
        // valid.
        if (t < 1.0f && now < length - kTimeTolerance) {
            action->update(now / length);
        } else {
            finished_[i] = true;
            action->update(1.0f);
            if (isRunning()) {
                action->stop();
            }
        }
        // An action's callback may have stopped the whole group, so the rest must not be updated.
        if (!isRunning()) {
            return;
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        // The flags are empty until the first start, hence the size check.
        if (i < finished_.size() && !finished_[i]) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    IntervalAction::stop();
}

Spawn* Spawn::clone() const {
    return Spawn::create(cloneSteps(actions_));
}

} // namespace engine
