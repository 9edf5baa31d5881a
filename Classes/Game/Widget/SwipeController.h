#pragma once

#include "Engine/Core/Types.h"

#include <deque>
#include <functional>

// Turns the last moments of a finger's movement into a velocity, so that a drag let go with speed
// carries a drawer or a page further than the finger went. It keeps the steps of the last sampling
// window and recomputes the velocity at every step; the owner reads it when the touch ends, after
// adding the final step. Held by value by its owner.
class SwipeController {
public:
    struct tTouchSamplingData {
        double time = 0.0;        // seconds, from the controller's clock
        engine::ScreenPoint step; // points the finger moved since the previous touch report
    };
    // Seconds with sub-second precision.
    using Clock = std::function<double()>;

    // Reads the engine's clock (virtual in headless tests).
    SwipeController();
    explicit SwipeController(Clock clock);

    // Records the step as taken now and recomputes the velocity.
    void AddSampling(const engine::ScreenPoint& step);
    // Points per second.
    engine::ScreenPoint GetCurrentVelocity() const { return m_velocity; }
    void ClearSampling();
    // Must be greater than 0; another value is reported and kept all the same.
    void SetSamplingSecond(double seconds);
    // Points per second per second; must not be negative (reported and kept all the same).
    void SetDecelerationValue(float value);
    // Lets a fling run out: each component moves towards zero by deceleration × seconds and never
    // changes sign.
    void UpdateVelocity(float deltaSeconds);

private:
    void onSamplingDataAdded();

    std::deque<tTouchSamplingData> m_samples; // newest first
    double m_samplingSecond = 0.1;
    float m_deceleration = 2048.0f;
    engine::ScreenPoint m_velocity;
    Clock m_clock;
};
