#include "Game/Widget/SwipeController.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"

#include <algorithm>
#include <utility>

namespace {

// A finger that rested longer than the window leaves only the release step, recorded microseconds
// before the velocity is read; dividing by that span would turn a one-point jitter into a fling.
// Steps arrive once a frame, so no span is shorter than one.
constexpr double kShortestSpan = 1.0 / 60.0;

float moveTowardsZero(float value, float amount) {
    return value > 0.0f ? std::max(value - amount, 0.0f) : std::min(value + amount, 0.0f);
}

} // namespace

SwipeController::SwipeController() : SwipeController([]() { return engine::Runtime::instance().now(); }) {}

SwipeController::SwipeController(Clock clock) : m_clock(std::move(clock)) {}

void SwipeController::AddSampling(const engine::ScreenPoint& step) {
    m_samples.push_front({m_clock(), step});
    onSamplingDataAdded();
}

void SwipeController::onSamplingDataAdded() {
    const double now = m_clock();
    // Newest first: everything from the first sample past the window on is older still.
    const auto stale =
        std::find_if(m_samples.begin(), m_samples.end(),
                     [&](const tTouchSamplingData& sample) { return now - sample.time > m_samplingSecond; });
    m_samples.erase(stale, m_samples.end());
    const double end = m_clock();
    if (m_samples.empty()) {
        m_velocity = engine::ScreenPoint();
        return;
    }
    engine::ScreenPoint sum;
    for (const tTouchSamplingData& sample : m_samples) {
        sum += sample.step;
    }
    const double span = std::max(end - m_samples.back().time, kShortestSpan);
    m_velocity = sum / static_cast<float>(span);
}

void SwipeController::ClearSampling() {
    m_samples.clear();
    m_velocity = engine::ScreenPoint();
}

void SwipeController::SetSamplingSecond(double seconds) {
    if (!(seconds > 0.0)) {
        engine::logAssert("SetSamplingSecond", "the window must be longer than 0 s, got %g (line %d)",
                          seconds, __LINE__);
    }
    m_samplingSecond = seconds;
}

void SwipeController::SetDecelerationValue(float value) {
    if (!(value >= 0.0f)) {
        engine::logAssert("SetDecelerationValue", "the deceleration must not be negative, got %g (line %d)",
                          static_cast<double>(value), __LINE__);
    }
    m_deceleration = value;
}

void SwipeController::UpdateVelocity(float deltaSeconds) {
    const float amount = m_deceleration * deltaSeconds;
    m_velocity =
        engine::ScreenPoint(moveTowardsZero(m_velocity.x, amount), moveTowardsZero(m_velocity.y, amount));
}
