/*
 * Prepares child lists for the containers that run several actions, keeping the order of the
 * children.
 */
#include "Engine/Action/StepList.h"

#include "Engine/Core/Log.h"

namespace engine {

std::vector<Ref<FiniteTimeAction>> keepSteps(const std::vector<FiniteTimeAction*>& steps,
                                             const char* container) {
    std::vector<Ref<FiniteTimeAction>> kept;
    kept.reserve(steps.size());
    for (FiniteTimeAction* step : steps) {
        if (step) {
            kept.emplace_back(step);
        } else {
            log("%s: a null step was skipped", container);
        }
    }
    return kept;
}

std::vector<FiniteTimeAction*> cloneSteps(const std::vector<Ref<FiniteTimeAction>>& steps) {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(steps.size());
    for (const Ref<FiniteTimeAction>& step : steps) {
        // The copies are raw pointers; the containers pass them straight to their create, where
        // keepSteps takes a reference to each.
        copies.push_back(step->clone());
    }
    return copies;
}

} // namespace engine
