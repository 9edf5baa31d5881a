#pragma once

#include "Engine/Backends/Gl/GlBatchQueue.h"
#include "Engine/Backends/Gl/GlFunctions.h"
#include "Engine/Backends/Gl/GlProgramStore.h"
#include "Engine/Backends/Gl/GlTextureStore.h"
#include "Engine/Render/Renderer.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Draws through OpenGL ES 2.0, or desktop GL 2.1 with the same shaders. Quads that share a GL
// texture (small textures share atlas pages), program, blend mode and, for programs that read it,
// uniform colour go out in one draw call until the clip changes — also when others came between,
// as long as those do not overlap them (GlBatchQueue); quads wholly outside the visible area or the
// current clip are dropped before they cost anything. Needs its context current on the
// calling thread for its whole life. One at a time: it installs the texture and program destroy
// hooks that free its GL objects, and removes them when it goes.
class GlRenderer : public Renderer {
public:
    // Null (with a log line) when an entry point is missing or the built-in program does not build.
    static std::unique_ptr<GlRenderer> create(GlProcLoader loader);
    ~GlRenderer() override;

    void beginFrame(const FrameSetup& setup) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    void drawQuad(const DrawState& state, const Quad& quad) override;
    void endFrame() override;
    RenderStats lastFrameStats() const override { return lastStats_; }
    bool isHeadless() const override { return false; }

    // Pixels survive only until the frame is presented, so the frame is copied at endFrame while
    // this is on (screenshots, tests); off by default, the copy costs a full read-back per frame.
    void setKeepFramePixels(bool keep) { keepFramePixels_ = keep; }
    bool readFramePixels(int& width, int& height, std::vector<uint8_t>& rgba) override;

    void forgetTexture(Texture& texture) override;
    void forgetProgram(ShaderProgram& program) override;

    // True on an ES context, false on desktop GL.
    bool isOpenGlEs() const { return openGlEs_; }
    // The driver's version and renderer strings, for the start-up log line.
    std::string describeContext() const;

private:
    GlRenderer(const GlFunctions& gl, bool openGlEs);
    bool init();
    // Draws every queued batch.
    void flush();
    void drawBatch(const GlBatchQueue::Batch& batch);
    void applyClip();
    void applyBlend(BlendMode blend);
    void bindProgram(GlProgramInfo& info);
    GlTextureView viewOf(Texture* texture);
    void updateCullRect();
    void capturePixels();

    GlFunctions gl_;
    bool openGlEs_;
    GlProgramStore programs_;
    GlTextureStore textures_;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;

    FrameSetup setup_;
    Rect viewport_; // in drawable pixels, the frame's own or its letterbox
    float projection_[16] = {};
    unsigned projectionVersion_ = 1;
    std::vector<Rect> clips_; // each already intersected with the one below
    bool clipChanged_ = true;
    Rect cull_; // the visible area within the current clip: quads outside it are dropped

    // The view of the texture drawn last: runs of quads from one texture skip the lookup.
    Texture* viewTexture_ = nullptr;
    GlTextureView view_;
    bool viewCached_ = false;
    // Atlas room was freed while quads were queued: the next upload must draw them first.
    bool atlasRoomFreed_ = false;
    GlBatchQueue queue_;

    // What GL has bound now, so that a batch repeats no state change.
    GLuint boundProgram_ = 0;
    GLuint boundTexture_ = 0;
    int boundBlend_ = -1;

    RenderStats frameStats_;
    RenderStats lastStats_;
    bool inFrame_ = false;
    bool loggedGlError_ = false;

    bool keepFramePixels_ = false;
    int keptWidth_ = 0;
    int keptHeight_ = 0;
    std::vector<uint8_t> keptPixels_;
};

} // namespace engine
