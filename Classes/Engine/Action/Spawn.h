#pragma once

#include "Engine/Action/Action.h"

#include <vector>

namespace engine {

// Runs its actions side by side; it lasts as long as the longest one.
class Spawn : public IntervalAction {
public:
    // Null actions are skipped with a log line.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions> static Spawn* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;

private:
    std::vector<Ref<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

} // namespace engine
