/*
 * Quads are fed to the batch queue and the batches it drains are checked for number, order and
 * size. A quad may move forward into an earlier batch of the same texture and state, but only past
 * batches it does not overlap, since otherwise the picture would change.
 */
#include "Engine/Backends/Gl/GlBatchQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A quad of one unit at (x, y), its texture named by the letter, drawn in the order given.
struct Drawn {
    char texture;
    float x;
    float y;
};

// The batches as their textures in drawing order, e.g. "AB".
std::string batchesOf(const std::vector<Drawn>& quads) {
    GlBatchQueue queue;
    for (const Drawn& quad : quads) {
        // The corners can all be the same because overlap is judged from the bounds passed beside
        // them.
        const Vertex corner{};
        const Vertex corners[4] = {corner, corner, corner, corner};
        // The letter itself serves as the texture number, and the drain below turns it back into a
        // letter.
        queue.add(DrawState(), static_cast<GLuint>(quad.texture), corners,
                  GlBatchQueue::Bounds{quad.x, quad.y, quad.x + 1.0f, quad.y + 1.0f});
    }
    std::string order;
    queue.drain([&order](const GlBatchQueue::Batch& batch) { order += static_cast<char>(batch.texture); });
    EXPECT_TRUE(queue.empty());
    return order;
}

TEST(GlBatchQueueTest, AQuadJoinsAnEarlierBatchOnlyOverWhatItDoesNotOverlap) {
    struct Case {
        const char* what;
        std::vector<Drawn> quads;
        const char* batches;
    };
    // In "ABAC" the second A lies over B and must open a new batch. The last A, at x 20, is clear
    // of C and joins that second A batch, not the first.
    const Case cases[] = {
        {"one texture", {{'A', 0, 0}, {'A', 5, 0}}, "A"},
        {"a quad apart from what came between joins the first batch",
         {{'A', 0, 0}, {'B', 5, 0}, {'A', 9, 0}},
         "AB"},
        {"a quad over what came between keeps its place",
         {{'A', 0, 0}, {'B', 5, 0}, {'A', 5.5f, 0.5f}},
         "ABA"},
        {"touching edges do not overlap", {{'A', 0, 0}, {'B', 1, 0}, {'A', 2, 0}}, "AB"},
        {"it joins the latest batch of its kind it can reach",
         {{'A', 0, 0}, {'B', 5, 0}, {'A', 5, 0}, {'C', 9, 0}, {'A', 20, 0}},
         "ABAC"},
        {"an overlap further back stops the search",
         {{'A', 0, 0}, {'B', 5, 0}, {'C', 9, 0}, {'A', 5.5f, 0.0f}},
         "ABCA"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(batchesOf(c.quads), c.batches) << c.what;
    }
}

TEST(GlBatchQueueTest, StatesSplitBatchesAndTheQueueKnowsWhatItUses) {
    GlBatchQueue queue;
    const Vertex corner{};
    const Vertex corners[4] = {corner, corner, corner, corner};
    DrawState premultiplied;
    premultiplied.blend = BlendMode::Premultiplied;
    // Same texture and bounds well apart, so the blend mode alone keeps these two quads from
    // sharing a batch.
    queue.add(DrawState(), 1, corners, {0, 0, 1, 1});
    queue.add(premultiplied, 1, corners, {5, 0, 6, 1});
    EXPECT_TRUE(queue.uses(1u));
    EXPECT_FALSE(queue.uses(2u));
    int batches = 0;
    size_t vertices = 0;
    queue.drain([&](const GlBatchQueue::Batch& batch) {
        ++batches;
        vertices += batch.vertices.size();
    });
    EXPECT_EQ(batches, 2);
    EXPECT_EQ(vertices, 8u);
    EXPECT_FALSE(queue.uses(1u)) << "drained";
}

} // namespace
