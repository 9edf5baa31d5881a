#pragma once

#include "Engine/Core/Types.h"

namespace engine {

// How the design area maps onto the frame. The whole frame is always visible: a screen wider than
// the design ratio shows all of the design height and more width (fixed height), any other shows all
// of the design width and more height (fixed width).
struct ViewPolicy {
    float scale = 1.0f; // frame pixels per design point
    Size visibleSize;   // design points
    ScreenPoint visibleOrigin;
};

// A frame or design size with a side of 0 or less (or not a number) cannot be scaled to: the design
// size is then shown 1:1 and a line is logged.
ViewPolicy computeViewPolicy(const Size& framePixels, const Size& designSize);

} // namespace engine
