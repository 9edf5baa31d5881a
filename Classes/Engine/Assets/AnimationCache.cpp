/*
 * Keeps named animations in one process-wide map, whose references hold them until they are
 * replaced, removed or cleared.
 */
#include "Engine/Assets/Animation.h"

#include "Engine/Core/Log.h"

namespace engine {

AnimationCache& AnimationCache::instance() {
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) {
        logAssert("AnimationCache::addAnimation", "no animation for \"%s\"", name.c_str());
        return;
    }
    animations_[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    const auto found = animations_.find(name);
    // The pointer is borrowed: a caller that needs the animation after its name is removed must
    // hold its own reference.
    return found == animations_.end() ? nullptr : found->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    animations_.erase(name);
}

void AnimationCache::clear() {
    animations_.clear();
}

} // namespace engine
