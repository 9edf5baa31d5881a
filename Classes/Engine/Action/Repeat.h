#pragma once

#include "Engine/Action/Action.h"

namespace engine {

// Runs an action `times` times in a row (0 times: ends at once, doing nothing).
class Repeat : public IntervalAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Repeat* clone() const override;

private:
    Ref<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
};

// Runs an interval action again and again until it is stopped. An inner action of duration 0 runs
// once per frame rather than spinning.
class RepeatForever : public Action {
public:
    static RepeatForever* create(IntervalAction* action);
    bool init(IntervalAction* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    RepeatForever* clone() const override;

private:
    Ref<IntervalAction> inner_;
    float elapsed_ = 0.0f;
};

} // namespace engine
