/*
 * Collects frames and timing for one run. Both factories return an autoreleased object, so a
 * caller that keeps it must hold a reference, and the list factory goes through the setters, so
 * their clamping applies there too.
 */
#include "Engine/Assets/Animation.h"

#include "Engine/Core/Log.h"

#include <algorithm>

namespace engine {

Animation* Animation::create() {
    Animation* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, int loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame);
    }
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        // An unknown frame name in an animation list: the animation plays without it.
        logAssert("Animation::addSpriteFrame", "missing sprite frame skipped");
        return;
    }
    frames_.emplace_back(frame);
}

void Animation::setDelayPerUnit(float seconds) {
    // The comparison is false for NaN, so NaN takes the 0 branch.
    delayPerUnit_ = seconds > 0.0f ? seconds : 0.0f;
}

void Animation::setLoops(int loops) {
    loops_ = std::max(loops, 1);
}

float Animation::getDuration() const {
    // Four frames at 0.25 s with 2 loops last 2 s; without frames the result is 0.
    return static_cast<float>(frames_.size()) * delayPerUnit_ * static_cast<float>(loops_);
}

} // namespace engine
