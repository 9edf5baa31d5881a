#pragma once

#include "Engine/Core/Types.h"

namespace engine {

// Which side of the design is always shown whole.
enum class ResolutionPolicy {
    // All of the design width; the visible height follows the frame's shape.
    FixedWidth,
    // All of the design height; the visible width follows the frame's shape.
    FixedHeight,
    // Whichever keeps the whole design on screen: fixed height for a frame wider than the design's
    // shape, fixed width otherwise. The runtime's choice until the application makes its own.
    ShowAll,
};

// How the design area maps onto the frame.
struct ViewPolicy {
    float scale = 1.0f; // frame pixels per design point
    Size visibleSize;   // design points
    ScreenPoint visibleOrigin;
};

// A frame or design size with a side of 0 or less (or not a number) cannot be scaled to: the design
// size is then shown 1:1 and a line is logged.
ViewPolicy computeViewPolicy(const Size& framePixels, const Size& designSize,
                             ResolutionPolicy resolution = ResolutionPolicy::ShowAll);

} // namespace engine
