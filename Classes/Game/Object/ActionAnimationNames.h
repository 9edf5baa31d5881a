#pragma once

#include <map>
#include <string>
#include <vector>

// One action of a character's action list ("wait", "walk", "attack"): the animation to play in each
// facing, in eDirection order (left_back, back, right_back, left_front, front, right_front).
struct tActionAnimationNames {
    std::string name;
    std::vector<std::string> animationNames;
};

// A character's action list, by action name.
using ActionList = std::map<std::string, tActionAnimationNames>;
