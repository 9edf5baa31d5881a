/*
 * Moves a deadline on by the interval each call, so at 0.020 a frame that took 0.005 waits 0.015.
 */
#include "Engine/Backends/Sdl/SdlFramePacer.h"

namespace engine {

double SdlFramePacer::secondsToWait(double now) {
    if (!started_) {
        next_ = now;
        started_ = true;
    }
    next_ += interval_;
    if (next_ < now) {
        next_ = now;
    }
    return next_ - now;
}

} // namespace engine
