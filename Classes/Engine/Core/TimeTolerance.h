#pragma once

namespace engine {

// Frame deltas are summed in floats, so nine frames of 1/30 s may add up to a hair under 0.3 s.
// Timers and timed actions treat anything within this many seconds of their end as finished, so
// that a 0.3 s step at 30 fps ends in frame 9, not 10. A tenth of a millisecond is far below a frame.
constexpr float kTimeTolerance = 1e-4f;

} // namespace engine
