/*
 * Maps progress to an index in the animation's frame list and hands that frame to the sprite. The
 * start looks up the sprite and forgets the last frame shown; each update then touches the sprite
 * only when the index changes.
 */
#include "Engine/Action/Animate.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animate* Animate::create(Animation* animation) {
    return makeObject<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation) {
        log("Animate: no animation given");
        return false;
    }
    animation_ = animation;
    setDuration(animation->getDuration());
    return true;
}

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    shownFrame_ = -1;
    if (!sprite_) {
        log("Animate: the target node \"%s\" is not a sprite", target ? target->getName().c_str() : "");
    }
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    // The sprite pointer is not cleared when the action stops, so isRunning() must be checked
    // before it is used.
    if (!sprite_ || !isRunning() || frames.empty()) {
        return;
    }
    const int frameCount = static_cast<int>(frames.size());
    const int loops = std::max(1, animation_->getLoops());
    const int totalFrames = frameCount * loops;
    // Frame k of the whole run starts at t = k / totalFrames; the last one stays at t = 1.
    const int index =
        std::min(totalFrames - 1, static_cast<int>(std::floor(t * static_cast<float>(totalFrames))));
    // With 4 frames and 2 loops, t = 0.6 gives index 4 and so frame 0 of the second loop. At t = 1
    // the index is held at 7, which shows frame 3 instead of wrapping to 0.
    const int frame = index % frameCount;
    if (frame != shownFrame_) {
        shownFrame_ = frame;
        sprite_->setSpriteFrame(frames[static_cast<size_t>(frame)].get());
    }
}

Animate* Animate::clone() const {
    return Animate::create(animation_);
}

} // namespace engine
