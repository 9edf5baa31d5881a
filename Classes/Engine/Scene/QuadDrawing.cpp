/*
 * Turns local rectangles into textured quads in world space. A caller converts a pixel rectangle
 * with texCoordsFor, then passes the result to submitQuad, which transforms the corners, culls
 * against the context's visible area and hands what remains to the renderer.
 */
#include "Engine/Scene/QuadDrawing.h"

#include "Engine/Scene/DrawContext.h"

#include <algorithm>

namespace engine {

TexCoords texCoordsFor(const Rect& pixels, const Size& textureSize) {
    // An empty texture size would mean dividing by zero below.
    if (textureSize.width <= 0.0f || textureSize.height <= 0.0f) {
        return TexCoords{0.0f, 0.0f, 0.0f, 0.0f};
    }
    return TexCoords{pixels.minX() / textureSize.width, pixels.minY() / textureSize.height,
                     pixels.maxX() / textureSize.width, pixels.maxY() / textureSize.height};
}

bool submitQuad(DrawContext& context, const DrawState& state, const AffineTransform& world, const Rect& local,
                const TexCoords& uv, const Color4B& color) {
    if (local.size.width <= 0.0f || local.size.height <= 0.0f) {
        return false;
    }
    Quad quad;
    // Local y points up while v runs downwards, so the bottom corners take v1 and the top ones v0.
    quad.bottomLeft = Vertex{0, 0, uv.u0, uv.v1, color};
    quad.bottomRight = Vertex{0, 0, uv.u1, uv.v1, color};
    quad.topLeft = Vertex{0, 0, uv.u0, uv.v0, color};
    quad.topRight = Vertex{0, 0, uv.u1, uv.v0, color};
    const ScreenPoint bl = world.apply(ScreenPoint(local.minX(), local.minY()));
    const ScreenPoint br = world.apply(ScreenPoint(local.maxX(), local.minY()));
    const ScreenPoint tl = world.apply(ScreenPoint(local.minX(), local.maxY()));
    const ScreenPoint tr = world.apply(ScreenPoint(local.maxX(), local.maxY()));
    // A mirroring transform can swap left with right or top with bottom, so the bounds are taken
    // over all four corners.
    const float left = std::min({bl.x, br.x, tl.x, tr.x});
    const float right = std::max({bl.x, br.x, tl.x, tr.x});
    const float bottom = std::min({bl.y, br.y, tl.y, tr.y});
    const float top = std::max({bl.y, br.y, tl.y, tr.y});
    const Rect& visible = context.visibleArea;
    // A quad that merely touches an edge of the visible area is culled too.
    if (right <= visible.minX() || left >= visible.maxX() || top <= visible.minY() ||
        bottom >= visible.maxY()) {
        ++context.quadsCulled;
        return false;
    }
    quad.bottomLeft.x = bl.x;
    quad.bottomLeft.y = bl.y;
    quad.bottomRight.x = br.x;
    quad.bottomRight.y = br.y;
    quad.topLeft.x = tl.x;
    quad.topLeft.y = tl.y;
    quad.topRight.x = tr.x;
    quad.topRight.y = tr.y;
    context.renderer.drawQuad(state, quad);
    return true;
}

} // namespace engine
