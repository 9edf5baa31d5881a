/*
 * Blends a node's opacity in a straight line from the value read at the start to a fixed goal. The
 * fade to 255 and the fade to 0 only choose that goal and share the rest.
 */
#include "Engine/Action/FadeActions.h"

#include "Engine/Scene/Node.h"

#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return makeObject<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    setDuration(duration);
    to_ = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (Node* target = getTarget()) {
        // From 200 to 100, t = 0.25 gives 175. Rounding to nearest avoids the downward bias of a
        // plain cast.
        const float value = static_cast<float>(from_) + (static_cast<float>(to_) - from_) * t;
        target->setOpacity(static_cast<uint8_t>(std::lround(value)));
    }
}

FadeTo* FadeTo::clone() const {
    return FadeTo::create(getDuration(), to_);
}

FadeIn* FadeIn::create(float duration) {
    return makeObject<FadeIn>(duration);
}

FadeOut* FadeOut::create(float duration) {
    return makeObject<FadeOut>(duration);
}

} // namespace engine
