#pragma once

#include <cstdint>

// Seeds every random generator of the game from one number — GetRandom, the mazes, the floor's
// cells and amounts, the variation of blows — so that one seed and the same input play the same
// floors and fights on any machine: for tests, screenshots and bug reports. Item identifiers still
// differ from run to run; no rule depends on them.
void SeedAllRandom(uint32_t seed);
