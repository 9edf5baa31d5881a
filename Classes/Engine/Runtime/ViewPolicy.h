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
    // Where in the frame the visible area is drawn, in pixels from the bottom left: all of the frame,
    // or its middle with bars beside or above and below when letterboxed.
    Rect viewport;
};

// The policy that keeps the whole design on screen: fixed height for a frame wider than the design's
// shape, fixed width otherwise (an exact match included).
ResolutionPolicy policyShowingAll(const Size& framePixels, const Size& designSize);

// A frame or design size with a side of 0 or less (or not a number) cannot be scaled to: the design
// size is then shown 1:1 and a line is logged.
ViewPolicy computeViewPolicy(const Size& framePixels, const Size& designSize,
                             ResolutionPolicy resolution = ResolutionPolicy::ShowAll);

// The same visible area, whole and undistorted, in a frame of another shape: scaled to fit and
// centred, the rest left as bars. An unusable frame or area keeps `kept` as it is, with a log line.
ViewPolicy letterboxViewPolicy(const Size& framePixels, const ViewPolicy& kept);

} // namespace engine
