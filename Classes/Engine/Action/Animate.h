#pragma once

#include "Engine/Action/Action.h"
#include "Engine/Assets/Animation.h"

namespace engine {

// Shows an animation's frames on a Sprite, each for the animation's delay, as many loops as the
// animation says; the last frame stays. Wrap it in Repeat or RepeatForever to run it n times or for
// ever. On a node that is not a sprite it does nothing (one log line).
class Animate : public IntervalAction {
public:
    // Null (with a log line) for a null animation.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return animation_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Animate* clone() const override;

private:
    Ref<Animation> animation_;
    class Sprite* sprite_ = nullptr;
    int shownFrame_ = -1;
};

} // namespace engine
