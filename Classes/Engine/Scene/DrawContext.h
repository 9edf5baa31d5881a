#pragma once

#include "Engine/Core/Types.h"

namespace engine {

class Renderer;

// What a frame's drawing pass carries down the scene graph.
struct DrawContext {
    Renderer& renderer;
    // The visible area in world design points; quads wholly outside it are not submitted.
    Rect visibleArea;
    // Pixels per design point, for nodes that rasterise (labels).
    float pixelScale = 1.0f;
    bool headless = true;
    int nodesVisited = 0;
    int quadsCulled = 0;
};

} // namespace engine
