#pragma once

#include "Engine/Core/Types.h"
#include "Engine/Runtime/Backend.h"

#include <deque>
#include <functional>

namespace autoplay {

// The finger's next moves, one frame apart, in design points; each is posted in window pixels as
// the mouse would report it.
class Gesture {
public:
    using Post = std::function<void(const engine::PlatformEvent&)>;

    // Down, then up a frame later.
    void Tap(const engine::ScreenPoint& at);
    // Down at `from`, `steps` moves a frame apart to `to`, then up there.
    void Drag(const engine::ScreenPoint& from, const engine::ScreenPoint& to, int steps);
    // Posts this frame's move; true while the finger is still busy.
    bool PostNext(const Post& post);

private:
    void add(engine::PlatformEvent::Kind kind, const engine::ScreenPoint& at);

    std::deque<engine::PlatformEvent> m_steps;
};

} // namespace autoplay
