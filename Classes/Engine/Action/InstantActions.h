#pragma once

#include "Engine/Action/Action.h"

#include <functional>

namespace engine {

// Calls a function. The function may remove or destroy the node that runs it.
class CallFunc : public InstantAction {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function) {
        function_ = std::move(function);
        return true;
    }
    CallFunc* clone() const override { return CallFunc::create(function_); }

protected:
    void execute() override;

private:
    std::function<void()> function_;
};

// Removes the node from its parent (stopping its actions and timers).
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create();
    bool init() { return true; }
    RemoveSelf* clone() const override { return RemoveSelf::create(); }

protected:
    void execute() override;
};

class Show : public InstantAction {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override { return Show::create(); }

protected:
    void execute() override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override { return Hide::create(); }

protected:
    void execute() override;
};

} // namespace engine
