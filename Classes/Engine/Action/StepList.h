#pragma once

#include "Engine/Action/Action.h"

#include <vector>

namespace engine {

// The children of a sequence or a spawn: kept with a reference each, null ones dropped with a log
// line naming the container.
std::vector<Ref<FiniteTimeAction>> keepSteps(const std::vector<FiniteTimeAction*>& steps,
                                             const char* container);
// Fresh copies of every child, for the container's clone.
std::vector<FiniteTimeAction*> cloneSteps(const std::vector<Ref<FiniteTimeAction>>& steps);

} // namespace engine
