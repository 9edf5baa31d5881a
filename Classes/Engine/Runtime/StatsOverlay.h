#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Types.h"

namespace engine {

class Label;
struct DrawContext;
struct FrameStats;

// The frame-rate overlay: one small label (frames per second, draw calls, quads) in the bottom-left
// corner, drawn after the scene. Its text changes twice a second so that a real renderer is not
// asked to rasterise new text every frame.
class StatsOverlay {
public:
    StatsOverlay();
    ~StatsOverlay();
    StatsOverlay(const StatsOverlay&) = delete;
    StatsOverlay& operator=(const StatsOverlay&) = delete;

    static constexpr const char* kFontFile = "fonts/mplus-2p-regular.ttf";
    static constexpr float kFontSize = 18.0f;

    // Builds the label when first shown; `dt` is the frame's delta.
    void update(const FrameStats& stats, double dt, const ScreenPoint& visibleOrigin);
    void draw(DrawContext& context);
    // Null until the overlay was first shown.
    Label* getLabel() const { return label_.get(); }
    void reset();

private:
    Ref<Label> label_;
    double sinceRefresh_ = 0.0;
};

} // namespace engine
