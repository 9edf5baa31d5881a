/*
 * Turns taps and drags into a queue of touch events that PostNext hands out one per call, so a
 * gesture added while another runs follows it. Pixels are worked out on queueing, not on posting.
 */
#include "autoplay/Gesture.h"

#include "autoplay/Screen.h"

namespace autoplay {

using Kind = engine::PlatformEvent::Kind;

void Gesture::add(Kind kind, const engine::ScreenPoint& at) {
    engine::PlatformEvent event;
    event.kind = kind;
    event.pixel = PixelOf(at);
    m_steps.push_back(event);
}

void Gesture::Tap(const engine::ScreenPoint& at) {
    add(Kind::TouchBegan, at);
    add(Kind::TouchEnded, at);
}

void Gesture::Drag(const engine::ScreenPoint& from, const engine::ScreenPoint& to, int steps) {
    add(Kind::TouchBegan, from);
    for (int step = 1; step <= steps; ++step) {
        // Four steps from x 100 to 200 give 125, 150, 175 and 200.
        const float part = static_cast<float>(step) / static_cast<float>(steps);
        add(Kind::TouchMoved, from + (to - from) * part);
    }
    add(Kind::TouchEnded, to);
}

bool Gesture::PostNext(const Post& post) {
    if (m_steps.empty()) {
        return false;
    }
    post(m_steps.front());
    m_steps.pop_front();
    return true;
}

} // namespace autoplay
