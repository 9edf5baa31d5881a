#pragma once

#include "Engine/Core/Types.h"
#include "Engine/Render/Renderer.h"

namespace engine {

struct DrawContext;

// Texture coordinates of a quad: u left → right, v top → bottom, 0..1 over the whole texture.
struct TexCoords {
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

// The texture coordinates of a rectangle given in texture pixels from the top-left corner.
TexCoords texCoordsFor(const Rect& pixels, const Size& textureSize);

// Transforms the local rectangle to world space and hands it to the renderer, unless it lies wholly
// outside the visible area (then it is counted as culled). Empty rectangles submit nothing.
// Returns whether the quad was submitted.
bool submitQuad(DrawContext& context, const DrawState& state, const AffineTransform& world, const Rect& local,
                const TexCoords& uv, const Color4B& color);

} // namespace engine
