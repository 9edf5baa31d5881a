#pragma once

#include "Engine/Core/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture;
class ShaderProgram;

// How a quad's colour combines with what is already drawn.
//  Normal:        straight alpha  (src × srcAlpha + dst × (1 − srcAlpha))
//  Premultiplied: (src × 1 + dst × (1 − srcAlpha)); on our straight-alpha textures this makes
//                 half-transparent pixels glow, which is what effect sprites want.
enum class BlendMode { Normal, Premultiplied };

// One corner of a quad: position in design points (world space, origin bottom left of the visible
// area), texture coordinates (0..1, v = 0 at the top of the image) and the vertex colour.
struct Vertex {
    float x = 0.0f, y = 0.0f;
    float u = 0.0f, v = 0.0f;
    Color4B color;
};

struct Quad {
    Vertex bottomLeft, bottomRight, topLeft, topRight;
};

// Everything that must match for two quads to share a draw call.
struct DrawState {
    Texture* texture = nullptr;       // null: a solid white texel (plain coloured rectangles)
    ShaderProgram* program = nullptr; // null: the default program
    BlendMode blend = BlendMode::Normal;
    Color4B uniformColor; // value of "u_color" for programs that declare it
};

struct FrameSetup {
    Size framePixels; // size of the drawable surface in pixels
    Size visibleSize; // size of the visible area in design points (see Runtime's view policy)
    Color4B clearColor{0, 0, 0, 255};
    // The part of the drawable the visible area is drawn into, in pixels from the bottom left (the
    // rest is left in the clear colour); an empty rectangle means all of it.
    Rect viewport;
};

struct RenderStats {
    int drawCalls = 0;
    int quads = 0;
};

// The drawing back end. The scene graph walks the running scene once per frame and hands every
// visible quad to the renderer in drawing order; the renderer may batch consecutive quads that share
// a DrawState (and clip rectangle) into one draw call.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(const FrameSetup& setup) = 0;
    // Clip rectangles are in world design points and nest: each one is intersected with the
    // enclosing one.
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;
    virtual void drawQuad(const DrawState& state, const Quad& quad) = 0;
    virtual void endFrame() = 0;

    // Counts of the last finished frame.
    virtual RenderStats lastFrameStats() const = 0;

    // True when nothing is really drawn (tests, benchmarks, --headless).
    virtual bool isHeadless() const = 0;

    // Reads the last finished frame back as tightly packed RGBA rows, top row first.
    // Returns false when the renderer keeps no pixels (the null renderer).
    virtual bool readFramePixels(int& width, int& height, std::vector<uint8_t>& rgba) {
        (void)width;
        (void)height;
        (void)rgba;
        return false;
    }

    // Called by a texture or program that is being destroyed, so that the back end can free what it
    // made for it.
    virtual void forgetTexture(Texture& texture) { (void)texture; }
    virtual void forgetProgram(ShaderProgram& program) { (void)program; }
};

} // namespace engine
