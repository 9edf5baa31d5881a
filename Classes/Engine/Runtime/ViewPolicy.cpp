/*
 * Works out how a design area maps onto a frame of pixels. computeViewPolicy() turns ShowAll into
 * one of the two fixed policies, takes the scale from the fixed side and lets the other side of
 * the visible area grow or shrink to fill the frame. letterboxViewPolicy() starts from an earlier
 * result instead, keeps its visible area and changes only scale and viewport. Both check the sizes
 * before dividing by them.
 */
#include "Engine/Runtime/ViewPolicy.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// NaN fails these comparisons, so it is rejected along with zero and negative sides.
bool usable(const Size& size) {
    return size.width > 0.0f && size.height > 0.0f;
}
} // namespace

ResolutionPolicy policyShowingAll(const Size& framePixels, const Size& designSize) {
    return framePixels.width / designSize.width > framePixels.height / designSize.height
               ? ResolutionPolicy::FixedHeight
               : ResolutionPolicy::FixedWidth;
}

ViewPolicy computeViewPolicy(const Size& framePixels, const Size& designSize, ResolutionPolicy resolution) {
    ViewPolicy policy;
    if (!usable(framePixels) || !usable(designSize)) {
        log("View: cannot fit a %gx%g design into a %gx%g frame; showing the design 1:1", designSize.width,
            designSize.height, framePixels.width, framePixels.height);
        policy.visibleSize = usable(designSize) ? designSize : Size(640.0f, 960.0f);
        policy.viewport = Rect(ScreenPoint(), policy.visibleSize);
        return policy;
    }
    const float widthRatio = framePixels.width / designSize.width;
    const float heightRatio = framePixels.height / designSize.height;
    const ResolutionPolicy chosen =
        resolution == ResolutionPolicy::ShowAll ? policyShowingAll(framePixels, designSize) : resolution;
    const bool fixedHeight = chosen == ResolutionPolicy::FixedHeight;
    // A 1280 x 960 frame for a 640 x 960 design has ratios 2 and 1, so ShowAll picks the fixed
    // height: scale 1, with 1280 x 960 points visible.
    if (fixedHeight) {
        policy.scale = heightRatio;
        policy.visibleSize = Size(framePixels.width / heightRatio, designSize.height);
    } else {
        policy.scale = widthRatio;
        policy.visibleSize = Size(designSize.width, framePixels.height / widthRatio);
    }
    policy.viewport = Rect(ScreenPoint(), framePixels);
    return policy;
}

ViewPolicy letterboxViewPolicy(const Size& framePixels, const ViewPolicy& kept) {
    if (!usable(framePixels) || !usable(kept.visibleSize)) {
        log("View: cannot letterbox a %gx%g area into a %gx%g frame; keeping the view as it was",
            kept.visibleSize.width, kept.visibleSize.height, framePixels.width, framePixels.height);
        return kept;
    }
    ViewPolicy policy = kept;
    // The smaller ratio lets both sides fit: 640 x 960 points in a 1280 x 960 frame give min(2, 1)
    // = 1, a 640 x 960 picture and bars of 320 pixels left and right.
    policy.scale =
        std::min(framePixels.width / kept.visibleSize.width, framePixels.height / kept.visibleSize.height);
    const Size drawn(kept.visibleSize.width * policy.scale, kept.visibleSize.height * policy.scale);
    // Whole pixels, so that the bars and the picture meet on a pixel edge.
    const auto bar = [](float frame, float picture) {
        return std::max(0.0f, std::round((frame - picture) * 0.5f));
    };
    policy.viewport = Rect(bar(framePixels.width, drawn.width), bar(framePixels.height, drawn.height),
                           drawn.width, drawn.height);
    return policy;
}

} // namespace engine
