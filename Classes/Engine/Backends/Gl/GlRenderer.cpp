/*
 * Draws the scene's quads through GL, one frame at a time. Between beginFrame and endFrame,
 * drawQuad culls a quad, maps its texture coordinates and queues it; flush later sets the scissor
 * and sends the queued batches to drawBatch. Whatever changes the meaning of queued quads, such as
 * a new clip or the loss of a texture or program they use, has to flush first. The bound program,
 * texture and blend mode are remembered to skip repeated GL calls, so code that changes them
 * elsewhere must update those fields too.
 */
#include "Engine/Backends/Gl/GlRenderer.h"

#include "Engine/Assets/ShaderProgram.h"
#include "Engine/Assets/Texture.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine {
namespace {

// The scene's Vertex goes to GL as it is: two floats of position, two of texture coordinates and
// four bytes of colour.
static_assert(sizeof(Vertex) == 20, "Vertex must match the GL vertex layout");
static_assert(offsetof(Vertex, u) == 8 && offsetof(Vertex, color) == 16,
              "Vertex must match the GL vertex layout");

constexpr size_t kMaxQuadsPerBatch = GlBatchQueue::kMaxQuadsPerBatch;

// A quad may be rotated or mirrored, so its named corners say nothing about the extremes and all
// four are compared.
GlBatchQueue::Bounds boundsOf(const Quad& quad) {
    const Vertex* corners[] = {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight};
    GlBatchQueue::Bounds b{corners[0]->x, corners[0]->y, corners[0]->x, corners[0]->y};
    for (const Vertex* v : corners) {
        b.minX = std::min(b.minX, v->x);
        b.maxX = std::max(b.maxX, v->x);
        b.minY = std::min(b.minY, v->y);
        b.maxY = std::max(b.maxY, v->y);
    }
    return b;
}

// Design points to whole pixels; edges round to the nearest pixel so that two clips that share an
// edge neither overlap nor leave a gap.
int toPixel(float points, float pixelsPerPoint, float limit) {
    // At 2 pixels per point an edge at 10.3 gives 20.6 and so pixel 21, whether it ends one clip
    // or starts the next.
    const float pixels = std::round(points * pixelsPerPoint);
    return static_cast<int>(std::clamp(pixels, 0.0f, limit));
}

// Stands in for a null loader, so that the log names a GL function, as it does for a context that
// lacks one.
void* loadNothing(const char*) {
    return nullptr;
}

} // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(GlProcLoader loader) {
    GlFunctions gl;
    std::string missing;
    if (!gl.load(loader ? loader : loadNothing, missing)) {
        log("Render: the GL context lacks %s; nothing can be drawn", missing.c_str());
        return nullptr;
    }
    const char* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    // ES contexts start their version string with "OpenGL ES", desktop ones with the number. A
    // null string counts as desktop.
    const bool openGlEs = version && std::strncmp(version, "OpenGL ES", 9) == 0;
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(gl, openGlEs));
    if (!renderer->init()) {
        return nullptr;
    }
    GlRenderer* self = renderer.get();
    // The hooks hold a plain pointer to the renderer, so they are set only after init has
    // succeeded and are cleared in the destructor.
    Texture::setDestroyHook([self](Texture& texture) { self->forgetTexture(texture); });
    ShaderProgram::setDestroyHook([self](ShaderProgram& program) { self->forgetProgram(program); });
    return renderer;
}

std::string GlRenderer::describeContext() const {
    const auto text = [this](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(gl_.GetString(name));
        return std::string(value ? value : "unknown");
    };
    return text(GL_VERSION) + ", " + text(GL_RENDERER);
}

// GlProgramStore keeps a reference to the table it is given, so it gets the member gl_ and not the
// parameter, which refers to a local variable of create.
GlRenderer::GlRenderer(const GlFunctions& gl, bool openGlEs)
    : gl_(gl), openGlEs_(openGlEs), programs_(gl_, openGlEs), textures_(gl_) {}

// The hooks go first, so that a texture or program destroyed from here on does not call into a
// renderer that is being taken apart. The members are destroyed after this body.
GlRenderer::~GlRenderer() {
    Texture::setDestroyHook({});
    ShaderProgram::setDestroyHook({});
    if (vertexBuffer_ != 0) {
        gl_.DeleteBuffers(1, &vertexBuffer_);
    }
    if (indexBuffer_ != 0) {
        gl_.DeleteBuffers(1, &indexBuffer_);
    }
}

bool GlRenderer::init() {
    if (!programs_.init()) {
        return false;
    }
    textures_.init();

    std::vector<GLushort> indices(kMaxQuadsPerBatch * 6);
    // The index pattern never changes, so one buffer serves all batches. Quad 1 uses vertices 4 to
    // 7 and gets 4, 5, 6 and 6, 5, 7; the last quad ends at 8191 * 4 + 3 = 32767, within 16 bits.
    for (size_t quad = 0; quad < kMaxQuadsPerBatch; ++quad) {
        // Corners arrive as bottom left, bottom right, top left, top right.
        const GLushort first = static_cast<GLushort>(quad * 4);
        const GLushort corners[6] = {first,
                                     static_cast<GLushort>(first + 1),
                                     static_cast<GLushort>(first + 2),
                                     static_cast<GLushort>(first + 2),
                                     static_cast<GLushort>(first + 1),
                                     static_cast<GLushort>(first + 3)};
        std::copy(corners, corners + 6, indices.begin() + static_cast<std::ptrdiff_t>(quad * 6));
    }
    gl_.GenBuffers(1, &indexBuffer_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                   indices.data(), GL_STATIC_DRAW);
    gl_.GenBuffers(1, &vertexBuffer_);
    // Both buffers stay bound from here on: drawBatch uploads and draws without binding them. The
    // attribute pointers below also record the buffer bound at the time of the call, so this must
    // come before them.
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);

    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gl_.EnableVertexAttribArray(GlProgramStore::kPositionSlot);
    gl_.VertexAttribPointer(GlProgramStore::kPositionSlot, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, x)));
    gl_.EnableVertexAttribArray(GlProgramStore::kTexCoordSlot);
    gl_.VertexAttribPointer(GlProgramStore::kTexCoordSlot, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, u)));
    gl_.EnableVertexAttribArray(GlProgramStore::kColorSlot);
    // GL_TRUE scales the colour bytes from 0..255 to 0..1 for the shader.
    gl_.VertexAttribPointer(GlProgramStore::kColorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, color)));

    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    gl_.ActiveTexture(GL_TEXTURE0);
    return true;
}

// A frame still open is ended first, so its queued quads are drawn and not dropped by the clear of
// the queue.
void GlRenderer::beginFrame(const FrameSetup& setup) {
    if (inFrame_) {
        endFrame();
    }
    inFrame_ = true;
    setup_ = setup;
    frameStats_ = RenderStats();
    clips_.clear();
    clipChanged_ = true;
    queue_.clear();
    updateCullRect();

    // Design points of the visible area onto clip space, y up as in the scene.
    const float width = setup.visibleSize.width > 0.0f ? setup.visibleSize.width : 1.0f;
    const float height = setup.visibleSize.height > 0.0f ? setup.visibleSize.height : 1.0f;
    std::fill(std::begin(projection_), std::end(projection_), 0.0f);
    // Column-major, with the translation in elements 12 and 13. For a width of 480, x = 0 maps to
    // -1 and x = 480 to 480 * 2 / 480 - 1 = 1.
    projection_[0] = 2.0f / width;
    projection_[5] = 2.0f / height;
    projection_[10] = -1.0f;
    projection_[12] = -1.0f;
    projection_[13] = -1.0f;
    projection_[15] = 1.0f;
    // Makes bindProgram load the new matrix into each program the next time it is used.
    ++projectionVersion_;

    viewport_ = setup.viewport.size.width > 0.0f && setup.viewport.size.height > 0.0f
                    ? setup.viewport
                    : Rect(ScreenPoint(), setup.framePixels);
    // The clear covers the whole drawable, bars around a letterboxed picture included.
    gl_.Disable(GL_SCISSOR_TEST);
    const Color4B& clear = setup.clearColor;
    gl_.ClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    gl_.Viewport(static_cast<GLint>(viewport_.origin.x), static_cast<GLint>(viewport_.origin.y),
                 static_cast<GLsizei>(viewport_.size.width), static_cast<GLsizei>(viewport_.size.height));
}

// Quads already queued belong to the clip in force until now, and the scissor is set only when
// they are drawn, so they go out before the stack changes. popClip flushes for the same reason.
void GlRenderer::pushClip(const Rect& worldRect) {
    flush();
    Rect clip = worldRect;
    if (clip.size.width < 0.0f || clip.size.height < 0.0f) {
        clip.size = Size();
    }
    // Each entry is already cut to the ones below it, so the top of the stack alone is the
    // effective clip and popping restores the outer one.
    clips_.push_back(clips_.empty() ? clip : clips_.back().intersection(clip));
    clipChanged_ = true;
    updateCullRect();
}

void GlRenderer::popClip() {
    if (clips_.empty()) {
        logAssert("GlRenderer::popClip", "no clip rectangle to pop");
        return;
    }
    flush();
    clips_.pop_back();
    clipChanged_ = true;
    updateCullRect();
}

// Must follow each change of the clip stack or of setup_, as drawQuad rejects quads by cull_
// alone.
void GlRenderer::updateCullRect() {
    const Rect visible(0.0f, 0.0f, setup_.visibleSize.width, setup_.visibleSize.height);
    cull_ = clips_.empty() ? visible : visible.intersection(clips_.back());
}

GlTextureView GlRenderer::viewOf(Texture* texture) {
    // Neighbouring quads often share a texture, and this saves them the lookup.
    if (viewCached_ && texture == viewTexture_) {
        return view_;
    }
    if (!textures_.find(texture, view_)) {
        // The upload may reuse atlas room that quads already queued still sample.
        if (atlasRoomFreed_) {
            flush();
        }
        view_ = textures_.upload(texture);
        boundTexture_ = 0; // uploading bound another texture
    }
    viewTexture_ = texture;
    viewCached_ = true;
    return view_;
}

// Ignored outside a frame. The order matters: culling comes before viewOf, so a texture whose
// quads all lie out of view is not uploaded.
void GlRenderer::drawQuad(const DrawState& state, const Quad& quad) {
    if (!inFrame_) {
        return;
    }
    const GlBatchQueue::Bounds b = boundsOf(quad);
    // A quad that merely touches the edge of the cull rectangle covers none of it and is dropped
    // as well.
    if (b.maxX <= cull_.minX() || b.minX >= cull_.maxX() || b.maxY <= cull_.minY() ||
        b.minY >= cull_.maxY()) {
        return;
    }
    const GlTextureView view = viewOf(state.texture);
    if (view.name == 0) {
        return;
    }
    Vertex corners[4] = {quad.bottomLeft, quad.bottomRight, quad.topLeft, quad.topRight};
    for (Vertex& v : corners) {
        // Texture coordinates of the image onto where it lies in its (atlas) texture.
        v.u = view.u0 + v.u * view.du;
        v.v = view.v0 + v.v * view.dv;
    }
    queue_.add(state, view.name, corners, b);
}

// Runs from flush, so clips pushed and popped with nothing drawn between them cost no GL calls.
void GlRenderer::applyClip() {
    if (!clipChanged_) {
        return;
    }
    clipChanged_ = false;
    if (clips_.empty()) {
        gl_.Disable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& clip = clips_.back();
    // Pixels per design point: a visible width of 480 in a viewport 960 wide gives 2, so a clip
    // from x 10 to 110 becomes pixels 20 to 220.
    const float sx = viewport_.size.width / std::max(setup_.visibleSize.width, 1.0f);
    const float sy = viewport_.size.height / std::max(setup_.visibleSize.height, 1.0f);
    const int left = toPixel(clip.minX(), sx, viewport_.size.width);
    const int right = toPixel(clip.maxX(), sx, viewport_.size.width);
    const int bottom = toPixel(clip.minY(), sy, viewport_.size.height);
    const int top = toPixel(clip.maxY(), sy, viewport_.size.height);
    gl_.Enable(GL_SCISSOR_TEST);
    // Scissor counts from the window's corner, not the viewport's, hence the added origin. Its y
    // runs upwards like the scene's, so nothing is flipped, and a negative size would be a GL
    // error.
    gl_.Scissor(static_cast<int>(viewport_.origin.x) + left, static_cast<int>(viewport_.origin.y) + bottom,
                std::max(0, right - left), std::max(0, top - bottom));
}

void GlRenderer::applyBlend(BlendMode blend) {
    const int wanted = static_cast<int>(blend);
    if (wanted == boundBlend_) {
        return;
    }
    boundBlend_ = wanted;
    // Destination alpha is accumulated the same way in both modes, so that read-back frames stay
    // opaque wherever the clear colour was.
    const GLenum source = blend == BlendMode::Premultiplied ? GL_ONE : GL_SRC_ALPHA;
    gl_.BlendFuncSeparate(source, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Uniforms belong to the program in use, so UseProgram comes before the matrix. They also persist
// in it, which is why the version is kept per program.
void GlRenderer::bindProgram(GlProgramInfo& info) {
    if (boundProgram_ != info.program) {
        gl_.UseProgram(info.program);
        boundProgram_ = info.program;
    }
    if (info.projectionVersion != projectionVersion_) {
        gl_.UniformMatrix4fv(info.projection, 1, GL_FALSE, projection_);
        info.projectionVersion = projectionVersion_;
    }
}

// With an empty queue the clip change stays pending for the next flush that draws something.
void GlRenderer::flush() {
    if (queue_.empty()) {
        return;
    }
    applyClip();
    // Once the queue is drained no waiting quad samples released atlas room, so later uploads may
    // reuse it.
    atlasRoomFreed_ = false;
    queue_.drain([this](const GlBatchQueue::Batch& batch) { drawBatch(batch); });
}

void GlRenderer::drawBatch(const GlBatchQueue::Batch& batch) {
    applyBlend(batch.state.blend);
    GlProgramInfo& program = programs_.resolve(batch.state.program);
    bindProgram(program);
    // A location of -1 means that the program has no u_color to set.
    if (program.color >= 0) {
        const Color4B& c = batch.state.uniformColor;
        gl_.Uniform4f(program.color, c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    }
    if (boundTexture_ != batch.texture) {
        gl_.BindTexture(GL_TEXTURE_2D, batch.texture);
        boundTexture_ = batch.texture;
    }
    const size_t quads = batch.vertices.size() / 4;
    // Replaces the whole content of the vertex buffer. Draws already issued still use the data
    // they were given.
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(Vertex)),
                   batch.vertices.data(), GL_STREAM_DRAW);
    // With an index buffer bound, the null pointer is an offset of 0 into it, so each batch starts
    // at the first quad's indices.
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
    ++frameStats_.drawCalls;
    frameStats_.quads += static_cast<int>(quads);
}

// The flush comes first because it still needs the clip stack and adds to the statistics, which
// are published only afterwards.
void GlRenderer::endFrame() {
    if (!inFrame_) {
        return;
    }
    flush();
    if (!clips_.empty()) {
        logAssert("GlRenderer::endFrame", "%zu clip rectangle(s) pushed and never popped", clips_.size());
        clips_.clear();
    }
    inFrame_ = false;
    lastStats_ = frameStats_;
    if (keepFramePixels_) {
        capturePixels();
    }
    const GLenum error = gl_.GetError();
    if (error != GL_NO_ERROR && !loggedGlError_) {
        // Once per run: a driver that reports an error tends to report it every frame.
        log("Render: GL reported error 0x%04x while drawing a frame", error);
        loggedGlError_ = true;
    }
}

void GlRenderer::capturePixels() {
    const int width = static_cast<int>(setup_.framePixels.width);
    const int height = static_cast<int>(setup_.framePixels.height);
    // With no area to read, the previous picture is dropped too, so readFramePixels returns false
    // instead of an outdated frame.
    if (width <= 0 || height <= 0) {
        keptPixels_.clear();
        keptWidth_ = keptHeight_ = 0;
        return;
    }
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(height));
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    keptPixels_.resize(bottomUp.size());
    // ReadPixels delivers the bottom row first and the kept picture starts at the top: with a
    // height of 3, row 0 is copied from row 2.
    for (int row = 0; row < height; ++row) {
        std::memcpy(&keptPixels_[static_cast<size_t>(row) * rowBytes],
                    &bottomUp[static_cast<size_t>(height - 1 - row) * rowBytes], rowBytes);
    }
    keptWidth_ = width;
    keptHeight_ = height;
}

// Hands out a copy of the picture kept by the last captured frame. When there is none, the
// arguments are left untouched.
bool GlRenderer::readFramePixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    if (keptPixels_.empty()) {
        return false;
    }
    width = keptWidth_;
    height = keptHeight_;
    rgba = keptPixels_;
    return true;
}

void GlRenderer::forgetTexture(Texture& texture) {
    GlTextureView view;
    // A texture of its own is deleted now: a batch still waiting for it must go out first. Atlas room
    // is only reused by a later upload, which flushes first.
    if (textures_.find(&texture, view) && view.name != 0 && !queue_.empty()) {
        if (view.shared) {
            // The pixels stay in place for now, so the flush can wait until viewOf has to upload
            // something.
            atlasRoomFreed_ = true;
        } else if (queue_.uses(view.name)) {
            flush();
        }
    }
    // A new Texture may be created at the same address, and would then be drawn with this one's
    // cached view.
    if (viewTexture_ == &texture) {
        viewCached_ = false;
    }
    textures_.forget(texture);
    // A deleted name may come back for another texture; bind afresh next time.
    boundTexture_ = 0;
}

void GlRenderer::forgetProgram(ShaderProgram& program) {
    // Waiting batches hold a pointer to the program and resolve it when drawn, so they go out
    // while it still exists.
    if (queue_.uses(&program)) {
        flush();
    }
    // GL may give the deleted name to a new program, and bindProgram would then skip UseProgram.
    // This has to precede programs_.forget, which resets the handle to 0.
    if (boundProgram_ != 0 && boundProgram_ == program.getBackendHandle()) {
        boundProgram_ = 0;
    }
    programs_.forget(program);
}

} // namespace engine
