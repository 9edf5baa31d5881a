/*
 * Calls a function, detaches the node or sets its visibility, as the one-time effect that
 * InstantAction::update triggers. The node effects look up the target when they run and do nothing
 * without one.
 */
#include "Engine/Action/InstantActions.h"

#include "Engine/Scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return makeObject<CallFunc>(std::move(function));
}

void CallFunc::execute() {
    if (function_) {
        // A copy: the call may stop and free this action.
        std::function<void()> function = function_;
        function();
    }
}

RemoveSelf* RemoveSelf::create() {
    return makeObject<RemoveSelf>();
}

void RemoveSelf::execute() {
    if (Node* target = getTarget()) {
        // Removal stops the node's actions, this one possibly among them, so nothing is read
        // afterwards.
        target->removeFromParent();
    }
}

Show* Show::create() {
    return makeObject<Show>();
}

void Show::execute() {
    if (Node* target = getTarget()) {
        target->setVisible(true);
    }
}

Hide* Hide::create() {
    return makeObject<Hide>();
}

void Hide::execute() {
    if (Node* target = getTarget()) {
        target->setVisible(false);
    }
}

} // namespace engine
