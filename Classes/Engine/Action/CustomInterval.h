#pragma once

#include "Engine/Action/Action.h"

#include <functional>

namespace engine {

// An interval action made of functions: `onUpdate` gets the progress t in [0, 1] every frame
// (1 exactly at the end) and `onStop` is told once whether it ran to the end (true) or was stopped
// early (false, e.g. its node was removed). Music fades are built on it.
class CustomInterval : public IntervalAction {
public:
    using UpdateFunction = std::function<void(float t)>;
    using StopFunction = std::function<void(bool finished)>;

    static CustomInterval* create(float duration, UpdateFunction onUpdate, StopFunction onStop = nullptr);
    bool init(float duration, UpdateFunction onUpdate, StopFunction onStop);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    CustomInterval* clone() const override;

private:
    UpdateFunction onUpdate_;
    StopFunction onStop_;
    bool reachedEnd_ = false;
};

} // namespace engine
