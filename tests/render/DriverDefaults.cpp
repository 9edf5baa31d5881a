#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Unless the caller chose drivers, render with no display at all and play sound into SDL's dummy
// device, so that the suite runs the same on a desktop, in CI and on a machine without a sound card.
class DriverDefaults : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new DriverDefaults);

} // namespace
