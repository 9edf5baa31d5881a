#pragma once

#include "Engine/Backends/Gl/GlFunctions.h"
#include "Engine/Render/Renderer.h"

#include <cstddef>
#include <vector>

namespace engine {

// The quads of a frame waiting to be drawn, gathered into batches of one GL texture, program,
// blend mode and (for programs that read it) uniform colour. A quad joins the latest batch of its
// state when no quad queued after that batch overlaps it: quads that do not overlap look the same
// drawn in either order, so a floor's walls need not be split by every actor standing among them.
// Overlapping quads keep their order.
class GlBatchQueue {
public:
    struct Bounds {
        float minX, minY, maxX, maxY;
        bool overlaps(const Bounds& other) const {
            return minX < other.maxX && other.minX < maxX && minY < other.maxY && other.minY < maxY;
        }
    };
    struct Batch {
        DrawState state;
        GLuint texture = 0;
        std::vector<Vertex> vertices;
        std::vector<Bounds> quads;
    };

    // 16-bit indices address 65,536 vertices; 8,192 quads per call leave room and are far more than
    // a screen of this game holds.
    static constexpr size_t kMaxQuadsPerBatch = 8192;

    // The four corners, in the order bottom left, bottom right, top left, top right.
    void add(const DrawState& state, GLuint texture, const Vertex (&corners)[4], const Bounds& bounds);
    bool empty() const { return count_ == 0; }
    bool uses(GLuint texture) const;
    bool uses(const ShaderProgram* program) const;
    // Hands every batch to `draw` in drawing order, then empties the queue (its memory is kept for
    // the next frame).
    template <typename Draw> void drain(Draw&& draw) {
        for (size_t i = 0; i < count_; ++i) {
            draw(batches_[i]);
        }
        clear();
    }
    void clear();

private:
    static bool sameState(const Batch& batch, const DrawState& state, GLuint texture);

    // Batches in use are the first count_; the rest are kept for their memory.
    std::vector<Batch> batches_;
    size_t count_ = 0;
};

} // namespace engine
