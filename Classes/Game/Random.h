#pragma once

#include <cstdint>

// A uniformly distributed fraction in [0, 1) with 24 bits of resolution; never 1.0. Seeded once from
// the platform's random device, so no two runs draw the same sequence.
float GetRandom();

// Test seam: restarts the generator behind GetRandom from a fixed seed so a test can predict the
// draws. The game never calls it.
void ReseedRandom(uint32_t seed);
