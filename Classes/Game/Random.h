#pragma once

#include <cstdint>
#include <random>

// A uniformly distributed fraction in [0, 1) with 24 bits of resolution; never 1.0. Seeded once from
// the platform's random device, so no two runs draw the same sequence.
float GetRandom();

// Restarts the generator behind GetRandom from a fixed seed, so that its draws can be predicted:
// tests and reproducible runs do; the game otherwise never.
void ReseedRandom(uint32_t seed);

// A generator of the game's own, seeded once from the platform's random device.
std::mt19937 CreateRandomGenerator();

// An integer drawn uniformly from first to last (both included); first when last is not above it.
// The standard library's distributions differ between libraries, so a seeded generator would give
// other floors elsewhere; this draws the same everywhere.
int UniformInteger(std::mt19937& generator, int first, int last);
