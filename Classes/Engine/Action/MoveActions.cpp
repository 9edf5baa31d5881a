/*
 * Sets the node's position from a start point plus a share of a vector. The move to a point reuses
 * the move by a vector: it works out the vector at the start and turns off the carrying over of
 * outside changes.
 */
#include "Engine/Action/MoveActions.h"

#include "Engine/Scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const ScreenPoint& delta) {
    return makeObject<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const ScreenPoint& delta) {
    setDuration(duration);
    delta_ = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
    previous_ = start_;
}

void MoveBy::update(float t) {
    Node* target = getTarget();
    if (!target) {
        return;
    }
    // With start 0 and delta 100, the node is at 50 when t = 0.5. If something pushes it to 60,
    // start becomes 10 and the move ends at 110.
    if (additive_) {
        // Carry over whatever moved the node since our last update.
        start_ += target->getPosition() - previous_;
    }
    const ScreenPoint next = t >= 1.0f ? start_ + delta_ : start_ + delta_ * t;
    target->setPosition(next);
    // Read back from the node, so a position the node stores differently is not mistaken for an
    // outside push.
    previous_ = target->getPosition();
}

MoveBy* MoveBy::clone() const {
    return MoveBy::create(getDuration(), delta_);
}

MoveTo* MoveTo::create(float duration, const ScreenPoint& destination) {
    return makeObject<MoveTo>(duration, destination);
}

bool MoveTo::init(float duration, const ScreenPoint& destination) {
    setDuration(duration);
    destination_ = destination;
    additive_ = false;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs the start point that the base call has just recorded.
    delta_ = destination_ - start_;
}

MoveTo* MoveTo::clone() const {
    return MoveTo::create(getDuration(), destination_);
}

} // namespace engine
