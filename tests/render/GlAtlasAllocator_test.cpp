/*
 * Drives GlAtlasAllocator through allocate and release and checks the slots it hands out. A long
 * random run looks for overlaps and lost room, and two small pages show the refusals and the
 * merging of freed spans. Slots belong to the caller, who passes them back to release to free
 * their room.
 */
#include "Engine/Backends/Gl/GlAtlasAllocator.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace engine::test {
namespace {

// Edges are half-open, so slots that merely touch do not overlap: with a at x 0, width 30, and b
// at x 30, the test 30 < 0 + 30 fails.
bool overlap(const AtlasSlot& a, const AtlasSlot& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(GlAtlasAllocator, LiveSlotsStayOnThePageAndNeverOverlap) {
    // Labels of many sizes come and go, in a fixed pseudo-random order, about 20 alive at a time:
    // a quarter of the page.
    GlAtlasAllocator atlas(512);
    std::mt19937 random(7);
    std::vector<AtlasSlot> live;
    int refused = 0;
    for (int step = 0; step < 5000; ++step) {
        // At 20 live slots one is always released, below that in about one step of three. Either
        // way live is not empty here, so the modulo below cannot divide by zero.
        if (live.size() >= 20 || (!live.empty() && random() % 3 == 0)) {
            const size_t victim = random() % live.size();
            atlas.release(live[victim]);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(victim));
            continue;
        }
        AtlasSlot slot;
        // Widths run from 2 to 201 and heights from 2 to 61.
        const int width = 2 + static_cast<int>(random() % 200);
        const int height = 2 + static_cast<int>(random() % 60);
        if (!atlas.allocate(width, height, slot)) {
            ++refused;
            continue;
        }
        ASSERT_EQ(slot.width, width);
        ASSERT_EQ(slot.height, height);
        ASSERT_TRUE(slot.x >= 0 && slot.y >= 0 && slot.x + width <= 512 && slot.y + height <= 512);
        for (const AtlasSlot& other : live) {
            ASSERT_FALSE(overlap(slot, other)) << "step " << step;
        }
        live.push_back(slot);
    }
    EXPECT_EQ(refused, 0) << "freed room is found again";
    for (const AtlasSlot& slot : live) {
        atlas.release(slot);
    }
    EXPECT_TRUE(atlas.isEmpty());
    AtlasSlot whole;
    EXPECT_TRUE(atlas.allocate(512, 512, whole)) << "an emptied page has all its room back";
}

TEST(GlAtlasAllocator, RefusesWhatCannotFit) {
    GlAtlasAllocator atlas(64);
    AtlasSlot slot;
    struct Case {
        int width;
        int height;
    };
    // One pixel too wide, one too high, then a zero and a negative size.
    for (const Case& c : {Case{65, 1}, Case{1, 65}, Case{0, 5}, Case{5, -1}}) {
        EXPECT_FALSE(atlas.allocate(c.width, c.height, slot)) << c.width << " x " << c.height;
    }
    ASSERT_TRUE(atlas.allocate(64, 40, slot));
    EXPECT_FALSE(atlas.allocate(10, 30, slot)) << "only 24 rows are left";
    EXPECT_TRUE(atlas.allocate(64, 24, slot));
}

TEST(GlAtlasAllocator, ReleasedSpansMergeSoThatAWiderImageFits) {
    GlAtlasAllocator atlas(100);
    AtlasSlot a, b, c, d;
    ASSERT_TRUE(atlas.allocate(30, 10, a));
    ASSERT_TRUE(atlas.allocate(30, 10, b));
    ASSERT_TRUE(atlas.allocate(30, 10, c));
    ASSERT_TRUE(atlas.allocate(10, 10, d)); // the shelf is full
    // Releasing the middle span last makes it join 0..30 and 60..90 into 0..90. The fourth slot
    // stays live, so the shelf is not simply emptied. Unmerged, the widest gap would be 30 and the
    // 90-wide image would need another shelf.
    atlas.release(c);
    atlas.release(a);
    atlas.release(b); // merges with both neighbours
    AtlasSlot wide;
    ASSERT_TRUE(atlas.allocate(90, 10, wide));
    EXPECT_EQ(wide.y, a.y) << "on the same shelf, not a new one";
}

} // namespace
} // namespace engine::test
