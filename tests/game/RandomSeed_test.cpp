/*
 * Checks that SeedAllRandom makes a generated floor and the draws after it repeatable, by
 * comparing the results of equal and different seeds.
 */
#include "Game/RandomSeed.h"

#include "Game/Maze/Maze.h"
#include "Game/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Floor {
    std::vector<std::vector<int>> tiles;
    Maze::Vec2 start;
    int enemies = 0;
    float fraction = 0.0f;

    bool operator==(const Floor& other) const {
        return tiles == other.tiles && start == other.start && enemies == other.enemies &&
               fraction == other.fraction;
    }
};

Floor floorAfterSeed(uint32_t seed) {
    SeedAllRandom(seed);
    Maze maze(38, 18);
    maze.createMap();
    // Braces evaluate their elements left to right, so the enemy count is drawn before the
    // fraction in each run.
    return Floor{maze.getMap(), maze.getStartPosition(), maze.getInitialEnemyCount(), GetRandom()};
}

TEST(RandomSeedTest, OneSeedGivesTheSameFloorAndDrawsAnotherSeedOthers) {
    const Floor first = floorAfterSeed(2026u);
    EXPECT_TRUE(floorAfterSeed(2026u) == first);
    EXPECT_FALSE(floorAfterSeed(2027u) == first);
}

} // namespace
