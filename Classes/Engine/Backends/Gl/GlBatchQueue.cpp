#include "Engine/Backends/Gl/GlBatchQueue.h"

#include "Engine/Assets/ShaderProgram.h"

#include <algorithm>

namespace engine {

namespace {

// How far back a quad looks for a batch to join; past it, a frame of many small batches would cost
// more to search than the draw calls it could save.
constexpr size_t kMaxBatchesBack = 16;

} // namespace

bool GlBatchQueue::sameState(const Batch& batch, const DrawState& state, GLuint texture) {
    if (texture != batch.texture || state.program != batch.state.program ||
        state.blend != batch.state.blend) {
        return false;
    }
    // The uniform colour only splits batches of programs that read it.
    return !(state.program && state.program->usesColorUniform()) ||
           state.uniformColor == batch.state.uniformColor;
}

void GlBatchQueue::add(const DrawState& state, GLuint texture, const Vertex (&corners)[4],
                       const Bounds& bounds) {
    Batch* target = nullptr;
    const size_t oldest = count_ > kMaxBatchesBack ? count_ - kMaxBatchesBack : 0;
    for (size_t i = count_; i > oldest; --i) {
        Batch& batch = batches_[i - 1];
        if (sameState(batch, state, texture) && batch.quads.size() < kMaxQuadsPerBatch) {
            target = &batch;
            break;
        }
        if (std::any_of(batch.quads.begin(), batch.quads.end(),
                        [&bounds](const Bounds& queued) { return queued.overlaps(bounds); })) {
            break;
        }
    }
    if (!target) {
        if (count_ == batches_.size()) {
            batches_.emplace_back();
        }
        target = &batches_[count_++];
        target->state = state;
        target->texture = texture;
    }
    target->vertices.insert(target->vertices.end(), std::begin(corners), std::end(corners));
    target->quads.push_back(bounds);
}

bool GlBatchQueue::uses(GLuint texture) const {
    return std::any_of(batches_.begin(), batches_.begin() + static_cast<std::ptrdiff_t>(count_),
                       [texture](const Batch& batch) { return batch.texture == texture; });
}

bool GlBatchQueue::uses(const ShaderProgram* program) const {
    return std::any_of(batches_.begin(), batches_.begin() + static_cast<std::ptrdiff_t>(count_),
                       [program](const Batch& batch) { return batch.state.program == program; });
}

void GlBatchQueue::clear() {
    for (size_t i = 0; i < count_; ++i) {
        batches_[i].vertices.clear();
        batches_[i].quads.clear();
    }
    count_ = 0;
}

} // namespace engine
