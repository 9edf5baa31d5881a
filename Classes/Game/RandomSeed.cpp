#include "Game/RandomSeed.h"

#include "Game/Maze/Maze.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"
#include "Game/Random.h"

namespace {

// Each generator gets a seed of its own, so that no two draw the same sequence.
constexpr uint32_t kSeedStep = 0x9E3779B9u;

} // namespace

void SeedAllRandom(uint32_t seed) {
    ReseedRandom(seed);
    Maze::ReseedMazeRandom(seed + kSeedStep);
    Map::ReseedMapRandom(seed + 2 * kSeedStep);
    GameManager::ReseedDamageRandom(seed + 3 * kSeedStep);
}
