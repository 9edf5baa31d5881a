#pragma once

#include "Engine/Action/Action.h"

namespace engine {

class Node;

// Runs an action on another node, as a step of the owner's sequence. Keeps that node alive while
// it exists.
class TargetedAction : public IntervalAction {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    bool init(Node* target, FiniteTimeAction* action);

    void startWithTarget(Node* owner) override;
    void update(float t) override;
    void stop() override;
    TargetedAction* clone() const override;

private:
    Ref<Node> forcedTarget_;
    Ref<FiniteTimeAction> inner_;
};

} // namespace engine
