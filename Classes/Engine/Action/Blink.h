#pragma once

#include "Engine/Action/Action.h"

namespace engine {

// Hides and shows the node `blinks` times over the duration (each blink: hidden, then shown), and
// leaves its visibility as it found it when it stops.
class Blink : public IntervalAction {
public:
    static Blink* create(float duration, int blinks);
    bool init(float duration, int blinks);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;

private:
    int blinks_ = 1;
    bool wasVisible_ = true;
};

} // namespace engine
