#include "Game/Random.h"

#include <random>

namespace {

std::mt19937& generator() {
    static std::random_device device("default");
    static std::mt19937 engine(device());
    return engine;
}

} // namespace

float GetRandom() {
    // 24 bits fit a float's mantissa exactly, so the largest draw is 1 - 2^-24, never 1.0.
    constexpr uint32_t kMask = 0x00FFFFFFu;
    constexpr float kScale = 16777216.0f;
    return static_cast<float>(generator()() & kMask) / kScale;
}

void ReseedRandom(uint32_t seed) {
    generator().seed(seed);
}
