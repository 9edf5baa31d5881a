/*
 * Runs an inner action on a chosen node while a different node owns and times the wrapper. Start,
 * update and stop are passed on to the inner action.
 */
#include "Engine/Action/TargetedAction.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/Node.h"

namespace engine {

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    return makeObject<TargetedAction>(target, action);
}

bool TargetedAction::init(Node* target, FiniteTimeAction* action) {
    if (!target || !action) {
        log("TargetedAction: needs both a node and an action");
        return false;
    }
    forcedTarget_ = target;
    inner_ = action;
    // Equal durations let update hand t on unchanged.
    setDuration(action->getDuration());
    return true;
}

void TargetedAction::startWithTarget(Node* owner) {
    IntervalAction::startWithTarget(owner);
    inner_->startWithTarget(forcedTarget_);
}

void TargetedAction::update(float t) {
    inner_->update(t);
}

void TargetedAction::stop() {
    // Keeps a second stop() from reaching the inner action again.
    if (isRunning()) {
        inner_->stop();
    }
    IntervalAction::stop();
}

TargetedAction* TargetedAction::clone() const {
    // The copy acts on the same node but has its own inner action.
    return TargetedAction::create(forcedTarget_, inner_->clone());
}

} // namespace engine
