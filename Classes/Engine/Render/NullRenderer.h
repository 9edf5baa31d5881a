#pragma once

#include "Engine/Render/Renderer.h"

#include <string>
#include <vector>

namespace engine {

// Draws nothing. Counts the quads it is handed and the draw calls a batching renderer would issue:
// a new call whenever the DrawState or the clip rectangle differs from the previous quad's. Keeps
// the last frame's quads and the programs it was asked to use, for tests.
class NullRenderer : public Renderer {
public:
    struct Submitted {
        DrawState state;
        Quad quad;
        bool clipped = false;
        Rect clip;
    };

    void beginFrame(const FrameSetup& setup) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    void drawQuad(const DrawState& state, const Quad& quad) override;
    void endFrame() override;
    RenderStats lastFrameStats() const override { return last_; }
    bool isHeadless() const override { return true; }

    // Quads of the last finished frame in submission order (kept only when recording is on, so that
    // benchmarks measure the counting alone).
    void setRecording(bool record) { recording_ = record; }
    const std::vector<Submitted>& lastFrameQuads() const { return lastQuads_; }
    // Every program used since creation, in the order of first use (null: the default program).
    const std::vector<const ShaderProgram*>& usedPrograms() const { return programs_; }
    // Whether the program the shader cache holds under this name was used.
    bool usedProgram(const std::string& cacheName) const;
    const FrameSetup& lastFrameSetup() const { return setup_; }

private:
    bool sameBatch(const DrawState& state) const;

    FrameSetup setup_;
    RenderStats current_;
    RenderStats last_;
    std::vector<Rect> clips_;
    bool haveBatch_ = false;
    DrawState batchState_;
    bool batchClipped_ = false;
    Rect batchClip_;
    bool recording_ = true;
    std::vector<Submitted> quads_;
    std::vector<Submitted> lastQuads_;
    std::vector<const ShaderProgram*> programs_;
};

} // namespace engine
