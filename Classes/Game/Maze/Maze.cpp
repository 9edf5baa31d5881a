#include "Game/Maze/Maze.h"

#include "Engine/Core/Log.h"
#include "Game/Random.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <queue>

namespace {

constexpr int kWall = 1;
constexpr int kCorridor = 0;
constexpr int kGoal = 2;
constexpr int kMinColumns = 3;
constexpr int kMinRows = 4;
// Far more draws than a region of a real floor ever needs; past them the region is searched cell by
// cell, so a region filled by its neighbours' rooms cannot stall the generator.
constexpr int kMaxSeedDraws = 100;

int clampedSize(int requested, int minimum, const char* what) {
    if (requested >= minimum) {
        return requested;
    }
    engine::log("Maze: %d %s is too small for the room regions; using %d", requested, what, minimum);
    return minimum;
}

int offsetDistance(const Maze::Vec2& a, const Maze::Vec2& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

} // namespace

const Maze::Vec2 Maze::nextOffsetsEvn[6] = {{-1, 0}, {0, 1}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};
const Maze::Vec2 Maze::nextOffsetsOdd[6] = {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, -1}, {1, 0}};

Maze::Maze(int rows, int columns)
    : m_columns(clampedSize(columns, kMinColumns, "columns")), m_rows(clampedSize(rows, kMinRows, "rows")) {
    m_map.assign(m_rows, std::vector<int>(m_columns, kWall));
}

void Maze::createMap() {
    initMap();
    const int regionWidth = m_columns / 3;
    const int regionHeight = m_rows / 4;
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 4; ++k) {
            addRoom(regionWidth * i, regionHeight * k, regionWidth * (i + 1) - 1, regionHeight * (k + 1) - 1);
        }
    }
    connectRooms();
    const Vec2 goal = popRandomTile(m_roomCells);
    m_map[goal.y][goal.x] = kGoal;
    m_start = popRandomTile(m_roomCells);
}

int Maze::getInitialEnemyCount() {
    return genRandom(5, 10);
}

int Maze::getInitialItemCount() {
    return genRandom(5, 10);
}

void Maze::initMap() {
    for (auto& row : m_map) {
        std::fill(row.begin(), row.end(), kWall);
    }
    m_roomSeeds.clear();
    m_roomCells.clear();
    m_candidates.clear();
    m_start = Vec2();
    m_roomCounter = 3;
}

std::mt19937& Maze::MazeRandomGenerator() {
    static std::mt19937 generator = CreateRandomGenerator();
    return generator;
}

void Maze::ReseedMazeRandom(uint32_t seed) {
    MazeRandomGenerator().seed(seed);
}

int Maze::genRandom(int first, int last) {
    return UniformInteger(MazeRandomGenerator(), first, last);
}

bool Maze::drawRoomSeed(Vec2& seed, int firstColumn, int firstRow, int lastColumn, int lastRow) {
    for (int draw = 0; draw < kMaxSeedDraws; ++draw) {
        seed.x = genRandom(firstColumn, lastColumn);
        seed.y = genRandom(firstRow, lastRow);
        if (isOpenable(seed.x, seed.y)) {
            return true;
        }
    }
    for (seed.y = firstRow; seed.y <= lastRow; ++seed.y) {
        for (seed.x = firstColumn; seed.x <= lastColumn; ++seed.x) {
            if (isOpenable(seed.x, seed.y)) {
                return true;
            }
        }
    }
    return false;
}

void Maze::addRoom(int firstColumn, int firstRow, int lastColumn, int lastRow) {
    Vec2 seed;
    while (drawRoomSeed(seed, firstColumn, firstRow, lastColumn, lastRow)) {
        ++m_roomCounter;
        openRoom(seed.x, seed.y);
        m_roomSeeds.push_back(seed);
        // One room in 13 stays a single cell, and the region gets another room.
        if (genRandom(0, 12) == 0) {
            continue;
        }
        expandRoomRecursively(seed.x, seed.y, genRandom(2, 3));
        return;
    }
}

void Maze::expandRoomRecursively(int column, int row, int depth) {
    // The walk goes on through cells off the map and cells already open without changing them, so the
    // edge cuts a room off and an earlier room keeps the cells two rooms share.
    openRoom(column, row);
    if (depth <= 1) {
        return;
    }
    iterateSurround(column, row, [this, depth](int c, int r) { expandRoomRecursively(c, r, depth - 1); });
}

bool Maze::openRoom(int column, int row) {
    if (!isOpenable(column, row)) {
        return false;
    }
    m_map[row][column] = m_roomCounter;
    m_roomCells.push_back({column, row});
    return true;
}

bool Maze::openPath(int column, int row) {
    if (!isOpenable(column, row)) {
        return false;
    }
    m_map[row][column] = kCorridor;
    return true;
}

bool Maze::isInMap(int column, int row) const {
    return column >= 0 && column < m_columns && row >= 0 && row < m_rows;
}

bool Maze::isOpenable(int column, int row) const {
    return isInMap(column, row) && m_map[row][column] == kWall;
}

bool Maze::isEvenColumn(int column) {
    return (column & 1) == 0;
}

const Maze::Vec2& Maze::getOffset(int column, int neighbour) {
    return isEvenColumn(column) ? nextOffsetsEvn[neighbour] : nextOffsetsOdd[neighbour];
}

void Maze::connectRooms() {
    const int count = static_cast<int>(m_roomSeeds.size());
    if (count == 0) {
        return;
    }
    // Entries are (room index, distance); the nearest room leaves first. Entries from earlier passes
    // stay, so the next room is the one nearest to any room joined so far, while the corridor is dug
    // from the room joined last: the corridors form one path through all rooms.
    const auto fartherIsLower = [](const Vec2& a, const Vec2& b) { return a.y > b.y; };
    std::priority_queue<Vec2, std::vector<Vec2>, decltype(fartherIsLower)> queue(fartherIsLower);
    std::vector<bool> joined(count, false);
    int current = 0;
    joined[current] = true;
    while (true) {
        bool pushed = false;
        for (int i = 0; i < count; ++i) {
            if (!joined[i]) {
                queue.push({i, offsetDistance(m_roomSeeds[current], m_roomSeeds[i])});
                pushed = true;
            }
        }
        if (!pushed) {
            return;
        }
        while (joined[queue.top().x]) {
            queue.pop();
        }
        const int next = queue.top().x;
        queue.pop();
        joined[next] = true;
        connect(m_roomSeeds[current], m_roomSeeds[next]);
        current = next;
    }
}

void Maze::connect(const Vec2& from, const Vec2& to) {
    Vec2 walker = from;
    while (true) {
        m_candidates.clear();
        int nearest = INT_MAX;
        iterateSurround(walker.x, walker.y, [&](int c, int r) {
            if (!isInMap(c, r)) {
                return;
            }
            const int distance = offsetDistance({c, r}, to);
            if (distance < nearest) {
                nearest = distance;
                m_candidates.clear();
            }
            if (distance == nearest) {
                m_candidates.push_back({c, r});
            }
        });
        if (m_candidates.empty()) {
            return;
        }
        // Following an existing corridor makes later corridors merge into earlier ones.
        const auto corridor =
            std::find_if(m_candidates.begin(), m_candidates.end(),
                         [this](const Vec2& cell) { return m_map[cell.y][cell.x] == kCorridor; });
        const int chosen = corridor != m_candidates.end()
                               ? static_cast<int>(corridor - m_candidates.begin())
                               : randomIndex(static_cast<int>(m_candidates.size()));
        walker = m_candidates[chosen];
        deleteIndexOf(m_candidates, chosen);
        if (walker == to) {
            return;
        }
        openPath(walker.x, walker.y);
    }
}

int Maze::randomIndex(int size) {
    return size > 0 ? genRandom(0, size - 1) : -1;
}

void Maze::deleteIndexOf(std::vector<Vec2>& list, int index) {
    list[index] = list.back();
    list.pop_back();
}

Maze::Vec2 Maze::popRandomTile(std::vector<Vec2>& list) {
    const int index = randomIndex(static_cast<int>(list.size()));
    if (index < 0) {
        // Cannot happen on a grid of the minimum size, where every region yields a room cell.
        engine::logAssert("popRandomTile", "no room cell left to choose from");
        return Vec2();
    }
    const Vec2 cell = list[index];
    deleteIndexOf(list, index);
    return cell;
}
