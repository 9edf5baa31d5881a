/*
 * Formats the frame statistics into a label that update() creates on its first call, keeps at the
 * visible area's corner and rewrites at intervals; draw() does nothing until then, and after
 * reset() the next update() builds a new label.
 */
#include "Engine/Runtime/StatsOverlay.h"

#include "Engine/Runtime/FrameStats.h"
#include "Engine/Scene/DrawContext.h"
#include "Engine/Scene/Label.h"

#include <cstdio>

namespace engine {

namespace {
constexpr double kRefreshSeconds = 0.5;
constexpr float kMargin = 4.0f;

std::string describe(const FrameStats& stats) {
    char text[96];
    std::snprintf(text, sizeof text, "%.1f fps  %d draws  %d quads", stats.framesPerSecond, stats.drawCalls,
                  stats.quads);
    return text;
}
} // namespace

StatsOverlay::StatsOverlay() = default;

StatsOverlay::~StatsOverlay() = default;

void StatsOverlay::update(const FrameStats& stats, double dt, const ScreenPoint& visibleOrigin) {
    if (!label_) {
        label_ = Label::create(describe(stats), kFontFile, kFontSize);
        label_->setAnchorPoint(ScreenPoint(0.0f, 0.0f));
        sinceRefresh_ = 0.0;
    }
    // Set on every call, because the visible origin can change while the label lives.
    label_->setPosition(visibleOrigin + ScreenPoint(kMargin, kMargin));
    sinceRefresh_ += dt;
    if (sinceRefresh_ >= kRefreshSeconds) {
        // Any overshoot is dropped: at 0.2 s a frame the text changes every third frame, at 0.6 s.
        sinceRefresh_ = 0.0;
        label_->setString(describe(stats));
    }
}

void StatsOverlay::draw(DrawContext& context) {
    if (label_) {
        label_->visit(context, AffineTransform::identity(), Color4B(255, 255, 255, 255));
    }
}

void StatsOverlay::reset() {
    label_.reset();
}

} // namespace engine
