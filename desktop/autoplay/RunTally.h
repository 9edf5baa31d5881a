#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace autoplay {

// The figures of an autoplay run: one line per floor left, the endings, the frame times of the
// dungeon, the memory at every new game, and the summary.
class RunTally {
public:
    struct FloorFigures {
        int floor = 0;
        int turns = 0;
        int hitPoints = 0;
        int maxHitPoints = 0;
        int level = 0;
        int kills = 0;
        bool resumed = false; // reached before this process, by the saved run it went on with
    };
    enum class Ending { Cleared, Died, GaveUp };

    RunTally();

    // Prints the floor's line; a resumed floor is not counted among the floors played.
    void FloorLeft(const FloorFigures& figures);
    void GameStarted();
    // The game just started goes on with a saved run, on this floor and turn.
    void RunResumed(int floor, int turn);
    void GameEnded(Ending ending);
    void TurnsPlayed(int turns) { m_turns += turns; }
    void DungeonFrame(double seconds);
    // One more of the player's moves of that kind ("walk", "attack", "DRINK", ...), for the summary.
    void Played(const std::string& move) { ++m_moves[move]; }

    int floors() const { return m_floors; }
    int games() const { return m_games; }
    long turns() const { return m_turns; }
    double seconds() const;
    // The heap in use at the start of the latest new game grew past that of the second (the first
    // fills the caches) by more than a tenth and a megabyte.
    bool memoryGrows() const;
    std::string Summary() const;
    // The dungeon frame time, in milliseconds, that this share of the frames took at most.
    double FrameQuantile(double quantile) const;
    // The resident memory when each floor was left.
    const std::vector<size_t>& residentAtFloors() const { return m_residentAtFloors; }

private:
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_floorStart;
    int m_floors = 0;
    int m_games = 0;
    int m_resumedFloor = 0; // 0: the run began with a new game
    int m_resumedTurn = 0;
    long m_turns = 0;
    std::array<int, 3> m_endings{};
    std::vector<size_t> m_heapAtNewGame;
    std::vector<size_t> m_residentAtFloors;
    std::map<std::string, long> m_moves;
    // Dungeon frame times by the microsecond, the last bucket taking everything slower.
    std::vector<uint32_t> m_frameMicroseconds;
    uint64_t m_frameCount = 0;
};

// Bytes the program has allocated and not freed, as the allocator in use counts them.
size_t HeapInUse();
// The most memory the process has held at once, in bytes.
size_t PeakResidentBytes();
size_t ResidentBytes();

} // namespace autoplay
