#pragma once

#include "Engine/Action/Action.h"

namespace engine {

// Does nothing for its duration; the pause between the steps of a sequence.
class DelayTime : public IntervalAction {
public:
    static DelayTime* create(float duration);
    bool init(float duration) {
        setDuration(duration);
        return true;
    }
    void update(float /*t*/) override {}
    DelayTime* clone() const override { return DelayTime::create(getDuration()); }
};

inline DelayTime* DelayTime::create(float duration) {
    return makeObject<DelayTime>(duration);
}

} // namespace engine
