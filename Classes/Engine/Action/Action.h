#pragma once

#include "Engine/Core/Object.h"

namespace engine {

class Node;

// A timed change of a node, advanced by the frame's delta while the node is in the running scene.
//
// Lifetime: Node::runAction starts the action on the node and the node keeps it until it finishes
// or is stopped; the runtime keeps the node alive while it has running actions, so an action's
// callback may remove its own node (or the node's parent) safely.
class Action : public Object {
public:
    // A fresh, unstarted copy with the same parameters.
    virtual Action* clone() const = 0;

    Node* getTarget() const { return target_; }
    // Null once the action has been stopped (or before it was started).
    bool isRunning() const { return target_ != nullptr; }

    // Binds the action to its node and resets its progress.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds (top-level actions only; containers drive their children by progress).
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Ends the action, finished or not; afterwards getTarget() is null. Containers stop the child
    // that is running. Stopping twice does nothing.
    virtual void stop();

    // Forgets the target without running any stop logic; used when the target is destroyed.
    void detachTarget() { target_ = nullptr; }

protected:
    Action() = default;

private:
    Node* target_ = nullptr;
};

// An action that ends by itself after a known duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // Sets the state for progress t in [0, 1]. Containers call it on their children directly.
    virtual void update(float t) = 0;

    FiniteTimeAction* clone() const override = 0;

protected:
    explicit FiniteTimeAction(float duration = 0.0f) : duration_(duration) {}
    void setDuration(float duration) { duration_ = duration < 0.0f ? 0.0f : duration; }

private:
    float duration_ = 0.0f;
};

// An action spread over its duration. Duration 0 completes on the first step with t = 1.
class IntervalAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

    IntervalAction* clone() const override = 0;

protected:
    explicit IntervalAction(float duration = 0.0f) : FiniteTimeAction(duration) {}

private:
    float elapsed_ = 0.0f;
    bool done_ = false;
};

// An action that happens at once, on its first step (or when its container reaches it).
class InstantAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return executed_; }

    InstantAction* clone() const override = 0;

protected:
    InstantAction() = default;
    // What the action does; runs once per start.
    virtual void execute() = 0;

private:
    bool executed_ = false;
};

} // namespace engine
