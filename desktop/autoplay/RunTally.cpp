/*
 * Gathers the figures of a run (floors, games, endings, frame times and memory) and prints or
 * formats them. Frame times go into a histogram of one-microsecond buckets, so its storage stays
 * the same however long the run lasts. Heap samples taken at each new game feed both the growth
 * test and the summary, while resident memory is read as each floor is left.
 */
#include "autoplay/RunTally.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count; its allocator replaces the C library's, whose figures then say nothing.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace autoplay {
namespace {

constexpr size_t kFrameBuckets = 100000; // up to 0.1 s by the microsecond
constexpr double kMegabyte = 1024.0 * 1024.0;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    // mallinfo2 reports in size_t, where the older mallinfo would wrap its int fields on a large
    // heap.
    return mallinfo2().uordblks;
#endif
}

size_t PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes.
    return static_cast<size_t>(usage.ru_maxrss) * 1024u;
}

size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    // The second field of statm counts pages: 2560 pages of 4096 bytes make 10 MB. If the file
    // can't be read, the count stays 0.
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// The first floor is timed from the start of the run, so m_start must be declared ahead of
// m_floorStart.
RunTally::RunTally()
    : m_start(std::chrono::steady_clock::now()), m_floorStart(m_start),
      m_frameMicroseconds(kFrameBuckets, 0) {}

double RunTally::seconds() const {
    return secondsSince(m_start);
}

void RunTally::FloorLeft(const FloorFigures& figures) {
    // Part of a resumed floor was played before this process: counting it would make --floors short.
    m_floors += figures.resumed ? 0 : 1;
    m_residentAtFloors.push_back(ResidentBytes());
    std::printf("floor %2d  turns %4d  HP %3d/%-3d  level %2d  kills %3d  seconds %.3f  rss %.1f MB%s\n",
                figures.floor, figures.turns, figures.hitPoints, figures.maxHitPoints, figures.level,
                figures.kills, secondsSince(m_floorStart),
                static_cast<double>(m_residentAtFloors.back()) / kMegabyte,
                figures.resumed ? "  (resumed from a save, not counted)" : "");
    std::fflush(stdout);
    // Restarted last, so that sampling and printing are not charged to the next floor.
    m_floorStart = std::chrono::steady_clock::now();
}

void RunTally::GameStarted() {
    ++m_games;
    m_heapAtNewGame.push_back(HeapInUse());
}

void RunTally::RunResumed(int floor, int turn) {
    m_resumedFloor = floor;
    m_resumedTurn = turn;
}

void RunTally::GameEnded(Ending ending) {
    // The value of `ending` indexes the counters and the names alike, and Summary reads the
    // counters in the same order: cleared, killed, gave up.
    ++m_endings[static_cast<size_t>(ending)];
    const char* const kNames[] = {"GAME CLEAR", "GAME OVER (killed)", "GAME OVER (gave up)"};
    std::printf("game %d: %s\n", m_games, kNames[static_cast<size_t>(ending)]);
}

void RunTally::DungeonFrame(double seconds) {
    const auto micro = static_cast<size_t>(seconds * 1e6);
    // A frame of 2.5006 ms lands in bucket 2500. Frames of 0.1 s or more share the last bucket, so
    // no quantile reads above 99.999 ms.
    ++m_frameMicroseconds[std::min(micro, kFrameBuckets - 1)];
    ++m_frameCount;
}

double RunTally::FrameQuantile(double quantile) const {
    const auto wanted = static_cast<uint64_t>(quantile * static_cast<double>(m_frameCount));
    uint64_t seen = 0;
    for (size_t bucket = 0; bucket < m_frameMicroseconds.size(); ++bucket) {
        seen += m_frameMicroseconds[bucket];
        if (seen > wanted) {
            return static_cast<double>(bucket) / 1000.0;
        }
    }
    return 0.0;
}

bool RunTally::memoryGrows() const {
    if (m_heapAtNewGame.size() < 4) {
        return false;
    }
    // The second sample is the baseline, so what the first game allocates and keeps does not count
    // as growth. From 50 MB the limit is 50 * 1.1 + 1 = 56 MB, and only the latest sample is held
    // against it.
    const double second = static_cast<double>(m_heapAtNewGame[1]);
    return static_cast<double>(m_heapAtNewGame.back()) > second * 1.1 + kMegabyte;
}

std::string RunTally::Summary() const {
    const double elapsed = seconds();
    char text[512];
    std::snprintf(
        text, sizeof text,
        "autoplay: %d floors, %ld turns, %d games (%d cleared, %d killed, %d gave up), %.1f s, "
        "%.0f turns/s, dungeon frame median %.3f ms p99 %.3f ms, heap at new games %.1f -> %.1f MB, "
        "peak RSS %.1f MB",
        m_floors, m_turns, m_games, m_endings[0], m_endings[1], m_endings[2], elapsed,
        elapsed > 0.0 ? static_cast<double>(m_turns) / elapsed : 0.0, FrameQuantile(0.5), FrameQuantile(0.99),
        m_heapAtNewGame.size() > 1 ? static_cast<double>(m_heapAtNewGame[1]) / kMegabyte : 0.0,
        m_heapAtNewGame.empty() ? 0.0 : static_cast<double>(m_heapAtNewGame.back()) / kMegabyte,
        static_cast<double>(PeakResidentBytes()) / kMegabyte);
    std::string summary = text;
    if (m_resumedFloor > 0) {
        summary += "; the run began from a save, on floor " + std::to_string(m_resumedFloor) + " at turn " +
                   std::to_string(m_resumedTurn);
    }
    // Appended to the string rather than the fixed buffer, so the list of moves may be any length.
    for (const auto& [move, count] : m_moves) {
        summary += (move == m_moves.begin()->first ? "\nmoves: " : ", ") + move + " " + std::to_string(count);
    }
    return summary;
}

} // namespace autoplay
