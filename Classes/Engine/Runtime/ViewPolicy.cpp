#include "Engine/Runtime/ViewPolicy.h"

#include "Engine/Core/Log.h"

namespace engine {

namespace {
bool usable(const Size& size) {
    return size.width > 0.0f && size.height > 0.0f;
}
} // namespace

ViewPolicy computeViewPolicy(const Size& framePixels, const Size& designSize, ResolutionPolicy resolution) {
    ViewPolicy policy;
    if (!usable(framePixels) || !usable(designSize)) {
        log("View: cannot fit a %gx%g design into a %gx%g frame; showing the design 1:1", designSize.width,
            designSize.height, framePixels.width, framePixels.height);
        policy.visibleSize = usable(designSize) ? designSize : Size(640.0f, 960.0f);
        return policy;
    }
    const float widthRatio = framePixels.width / designSize.width;
    const float heightRatio = framePixels.height / designSize.height;
    const bool fixedHeight = resolution == ResolutionPolicy::FixedHeight ||
                             (resolution == ResolutionPolicy::ShowAll && widthRatio > heightRatio);
    if (fixedHeight) {
        policy.scale = heightRatio;
        policy.visibleSize = Size(framePixels.width / heightRatio, designSize.height);
    } else {
        policy.scale = widthRatio;
        policy.visibleSize = Size(designSize.width, framePixels.height / widthRatio);
    }
    return policy;
}

} // namespace engine
