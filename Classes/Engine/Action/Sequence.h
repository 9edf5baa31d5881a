#pragma once

#include "Engine/Action/Action.h"

#include <vector>

namespace engine {

// Runs its steps one after the other. Time left over when a step ends flows into the next one in
// the same frame, and instant steps run in the frame the step before them ends.
class Sequence : public IntervalAction {
public:
    // Null steps are skipped with a log line; no steps at all makes a sequence that ends at once.
    static Sequence* create(const std::vector<FiniteTimeAction*>& steps);
    template <typename... Steps> static Sequence* create(FiniteTimeAction* first, Steps*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& steps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;

private:
    std::vector<Ref<FiniteTimeAction>> steps_;
    size_t current_ = 0;
    bool currentStarted_ = false;
    float currentStart_ = 0.0f; // seconds into the sequence at which the current step began
};

} // namespace engine
