#include "Game/Random.h"

#include <limits>

#include <sstream>

std::mt19937& GetRandomGenerator() {
    static std::mt19937 engine = CreateRandomGenerator();
    return engine;
}

float GetRandom() {
    // 24 bits fit a float's mantissa exactly, so the largest draw is 1 - 2^-24, never 1.0.
    constexpr uint32_t kMask = 0x00FFFFFFu;
    constexpr float kScale = 16777216.0f;
    return static_cast<float>(GetRandomGenerator()() & kMask) / kScale;
}

void ReseedRandom(uint32_t seed) {
    GetRandomGenerator().seed(seed);
}

std::mt19937 CreateRandomGenerator() {
    // The library's own default source: a named one ("default") is refused by some (libc++ in the
    // browser throws), where the default constructor works everywhere.
    std::random_device device;
    return std::mt19937(device());
}

// Draws beyond the largest whole number of spans are thrown back, so that no value comes up more
// often than another.
int UniformInteger(std::mt19937& generator, int first, int last) {
    if (last <= first) {
        return first;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(last) - first) + 1;
    const uint64_t range = uint64_t{std::numeric_limits<uint32_t>::max()} + 1;
    const uint64_t limit = range - range % span;
    uint64_t draw = generator();
    while (draw >= limit) {
        draw = generator();
    }
    return static_cast<int>(static_cast<int64_t>(first) + static_cast<int64_t>(draw % span));
}

std::string WriteRandomState(const std::mt19937& generator) {
    std::ostringstream text;
    text << generator;
    return text.str();
}

bool ReadRandomState(std::mt19937& generator, const std::string& text) {
    std::istringstream input(text);
    std::mt19937 read;
    input >> read;
    if (input.fail()) {
        return false;
    }
    input >> std::ws;
    if (!input.eof()) {
        return false;
    }
    generator = read;
    return true;
}
