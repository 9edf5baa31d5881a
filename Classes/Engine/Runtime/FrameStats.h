#pragma once

namespace engine {

// What the last frame did; the statistics overlay shows the first three.
struct FrameStats {
    double framesPerSecond = 0.0; // averaged over about half a second
    int drawCalls = 0;
    int quads = 0;
    int nodesVisited = 0;
    int quadsCulled = 0; // sprites outside the visible area that submitted nothing
};

} // namespace engine
