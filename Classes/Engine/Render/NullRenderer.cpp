/*
 * Does the bookkeeping of a batching renderer without drawing. drawQuad compares each quad with
 * the current batch and counts it, and endFrame publishes the counts and quads, so readers keep
 * seeing the finished frame's while the next is built. The program list carries over from frame to
 * frame.
 */
#include "Engine/Render/NullRenderer.h"

#include "Engine/Assets/ShaderProgram.h"

#include <algorithm>

namespace engine {

void NullRenderer::beginFrame(const FrameSetup& setup) {
    setup_ = setup;
    current_ = RenderStats();
    clips_.clear();
    // Makes the first quad of a frame open a batch even if its state equals the last one of the
    // frame before.
    haveBatch_ = false;
    quads_.clear();
}

void NullRenderer::pushClip(const Rect& worldRect) {
    clips_.push_back(clips_.empty() ? worldRect : clips_.back().intersection(worldRect));
}

void NullRenderer::popClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
}

bool NullRenderer::sameBatch(const DrawState& state) const {
    const bool clipped = !clips_.empty();
    // The clip rectangles are compared only when both quads are clipped. Quads with states A, A,
    // B, A give three draw calls, since only neighbours can share one.
    return haveBatch_ && state.texture == batchState_.texture && state.program == batchState_.program &&
           state.blend == batchState_.blend && state.uniformColor == batchState_.uniformColor &&
           clipped == batchClipped_ && (!clipped || clips_.back() == batchClip_);
}

void NullRenderer::drawQuad(const DrawState& state, const Quad& quad) {
    if (!sameBatch(state)) {
        ++current_.drawCalls;
        haveBatch_ = true;
        batchState_ = state;
        batchClipped_ = !clips_.empty();
        batchClip_ = batchClipped_ ? clips_.back() : Rect();
    }
    ++current_.quads;
    if (std::find(programs_.begin(), programs_.end(), state.program) == programs_.end()) {
        programs_.push_back(state.program);
    }
    if (recording_) {
        quads_.push_back(Submitted{state, quad, !clips_.empty(), clips_.empty() ? Rect() : clips_.back()});
    }
}

void NullRenderer::endFrame() {
    last_ = current_;
    // The swap leaves the older frame's quads in quads_, to be cleared next. With recording off,
    // this publishes an empty list.
    lastQuads_.swap(quads_);
    quads_.clear();
}

bool NullRenderer::usedProgram(const std::string& cacheName) const {
    const ShaderProgram* program = ShaderCache::instance().get(cacheName);
    if (!program) {
        return false;
    }
    const bool isDefault = cacheName == ShaderCache::kDefaultProgram;
    return std::any_of(programs_.begin(), programs_.end(), [&](const ShaderProgram* used) {
        // Quads may ask for the default program by null, so a null entry counts as a use of it.
        return used == program || (isDefault && used == nullptr);
    });
}

} // namespace engine
