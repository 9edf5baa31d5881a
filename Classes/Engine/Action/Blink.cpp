/*
 * Switches a node's visibility according to which half of a blink the progress falls in. The
 * visibility found at the start is put back both at t = 1 and on an early stop.
 */
#include "Engine/Action/Blink.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/Node.h"

#include <cmath>

namespace engine {

Blink* Blink::create(float duration, int blinks) {
    return makeObject<Blink>(duration, blinks);
}

bool Blink::init(float duration, int blinks) {
    setDuration(duration);
    if (blinks < 1) {
        log("Blink: %d blinks asked for, blinking once", blinks);
        blinks = 1;
    }
    blinks_ = blinks;
    return true;
}

void Blink::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    wasVisible_ = target->isVisible();
}

void Blink::update(float t) {
    Node* target = getTarget();
    if (!target) {
        return;
    }
    if (t >= 1.0f) {
        target->setVisible(wasVisible_);
        return;
    }
    const float slice = 1.0f / static_cast<float>(blinks_);
    const float within = std::fmod(t, slice);
    // With 2 blinks a slice is 0.5: t = 0.6 is 0.1 into it, so hidden, and t = 0.8 is 0.3 into it,
    // so shown.
    target->setVisible(within >= slice * 0.5f);
}

void Blink::stop() {
    // Must come before the base stop, which clears the target.
    if (Node* target = getTarget()) {
        target->setVisible(wasVisible_);
    }
    IntervalAction::stop();
}

Blink* Blink::clone() const {
    return Blink::create(getDuration(), blinks_);
}

} // namespace engine
