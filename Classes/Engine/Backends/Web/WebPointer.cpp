/*
 * Merges finger and mouse events into one stream of touch events, appended to the caller's vector.
 * `source_` records who holds the touch: a press claims it when free, and moves and releases count
 * only from the holder. A release or a cancel frees it for the next press.
 */
#include "Engine/Backends/Web/WebPointer.h"

namespace engine {

void WebPointer::emit(PlatformEvent::Kind kind, double x, double y, std::vector<PlatformEvent>& out) {
    // Kept because a cancel brings no position of its own; at ratio 2, CSS (10, 20) is stored as
    // (20, 40).
    last_ = {static_cast<float>(x * ratio_), static_cast<float>(y * ratio_)};
    out.push_back({kind, last_, {}});
}

void WebPointer::fingerDown(long id, double x, double y, std::vector<PlatformEvent>& out) {
    if (source_ == Source::Mouse) {
        // A screen that has both: the finger takes over from a button held down.
        cancel(out);
    }
    // After a takeover the source is None again, so this turns away only a further finger.
    if (source_ != Source::None) {
        return;
    }
    source_ = Source::Finger;
    finger_ = id;
    emit(PlatformEvent::Kind::TouchBegan, x, y, out);
}

void WebPointer::fingerMoved(long id, double x, double y, std::vector<PlatformEvent>& out) {
    if (source_ == Source::Finger && finger_ == id) {
        emit(PlatformEvent::Kind::TouchMoved, x, y, out);
    }
}

void WebPointer::fingerUp(long id, double x, double y, std::vector<PlatformEvent>& out) {
    if (source_ == Source::Finger && finger_ == id) {
        source_ = Source::None;
        emit(PlatformEvent::Kind::TouchEnded, x, y, out);
    }
}

void WebPointer::fingerCancelled(long id, std::vector<PlatformEvent>& out) {
    if (source_ == Source::Finger && finger_ == id) {
        cancel(out);
    }
}

void WebPointer::mouseDown(double x, double y, std::vector<PlatformEvent>& out) {
    if (source_ != Source::None) {
        return;
    }
    source_ = Source::Mouse;
    emit(PlatformEvent::Kind::TouchBegan, x, y, out);
}

void WebPointer::mouseMoved(double x, double y, std::vector<PlatformEvent>& out) {
    if (source_ == Source::Mouse) {
        emit(PlatformEvent::Kind::TouchMoved, x, y, out);
    }
}

void WebPointer::mouseUp(double x, double y, std::vector<PlatformEvent>& out) {
    if (source_ == Source::Mouse) {
        source_ = Source::None;
        emit(PlatformEvent::Kind::TouchEnded, x, y, out);
    }
}

void WebPointer::cancel(std::vector<PlatformEvent>& out) {
    if (source_ == Source::None) {
        return;
    }
    source_ = Source::None;
    // Bypasses emit, which would apply the pixel ratio to `last_` a second time.
    out.push_back({PlatformEvent::Kind::TouchCancelled, last_, {}});
}

} // namespace engine
