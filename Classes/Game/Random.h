#pragma once

#include <cstdint>
#include <random>
#include <string>

// A uniformly distributed fraction in [0, 1) with 24 bits of resolution; never 1.0. Seeded once from
// the platform's random device, so no two runs draw the same sequence.
float GetRandom();

// Restarts the generator behind GetRandom from a fixed seed, so that its draws can be predicted:
// tests and reproducible runs do; the game otherwise never.
void ReseedRandom(uint32_t seed);
// The generator behind GetRandom, for a saved run to carry its state over.
std::mt19937& GetRandomGenerator();

// A generator of the game's own, seeded once from the platform's random device.
std::mt19937 CreateRandomGenerator();

// An integer drawn uniformly from first to last (both included); first when last is not above it.
// The standard library's distributions differ between libraries, so a seeded generator would give
// other floors elsewhere; this draws the same everywhere.
int UniformInteger(std::mt19937& generator, int first, int last);

// A generator's whole state in the standard library's text form, which every library reads the
// same, and back. Reading leaves the generator untouched and answers false when the text is no
// state.
std::string WriteRandomState(const std::mt19937& generator);
bool ReadRandomState(std::mt19937& generator, const std::string& text);
