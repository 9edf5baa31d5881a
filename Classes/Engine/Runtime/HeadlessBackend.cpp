/*
 * Plays the platform's part without a window, holding queued events until the next poll hands them
 * over.
 */
#include "Engine/Runtime/HeadlessBackend.h"

namespace engine {

void HeadlessBackend::pollEvents(std::vector<PlatformEvent>& out) {
    out.insert(out.end(), events_.begin(), events_.end());
    events_.clear();
}

void HeadlessBackend::advanceClock(double seconds) {
    if (seconds > 0.0) {
        clock_ += seconds;
    }
}

void HeadlessBackend::resizeFrame(const Size& framePixels) {
    // Set before the event is queued, so getFramePixels already gives the new size.
    framePixels_ = framePixels;
    PlatformEvent event;
    event.kind = PlatformEvent::Kind::FrameResized;
    event.size = framePixels;
    events_.push_back(event);
}

} // namespace engine
