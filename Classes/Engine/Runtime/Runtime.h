#pragma once

#include "Engine/Action/ActionRunner.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Types.h"
#include "Engine/Input/TouchDispatcher.h"
#include "Engine/Runtime/Backend.h"
#include "Engine/Runtime/FrameStats.h"
#include "Engine/Runtime/Scheduler.h"
#include "Engine/Runtime/StatsOverlay.h"
#include "Engine/Runtime/ViewPolicy.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Scene;
struct DrawContext;

// The frame loop's owner: the running scene, the clock, timers, actions, touch input, the view and
// the back end. The platform calls frame() at the frame interval (a desktop loop, or a browser once
// per animation frame); tests call step(dt) on the headless back end.
//
// One frame: poll input → switch to a pending scene → dispatch touches → timers and per-frame
// updates → actions → draw → release pool.
class Runtime {
public:
    static constexpr float kDesignWidth = 640.0f;
    static constexpr float kDesignHeight = 960.0f;

    // Lives for the whole process.
    static Runtime& instance();

    // --- Back end ---
    // Null installs a new HeadlessBackend. The view policy is recomputed for the new frame size.
    void setBackend(std::unique_ptr<Backend> backend);
    Backend& getBackend() { return *backend_; }
    bool isHeadless() const { return backend_->isHeadless(); }

    // --- Scenes ---
    // The first scene enters at once. Called while a scene runs, it acts as replaceScene.
    void runWithScene(Scene* scene);
    // The new scene starts at the beginning of the next frame; the old tree leaves the scene then
    // and is freed at the end of that frame. The last call before the switch wins.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }

    // --- Frame loop ---
    // Seconds between frames (1 / fps); 1/60 until set. Values of 0 or less are refused.
    void setFrameInterval(double seconds);
    double getFrameInterval() const { return frameInterval_; }
    // Stopped (in the background): frames draw nothing and advance nothing, only input is polled.
    void stopAnimation();
    // The time spent stopped is not counted: the first frame after it has an ordinary delta.
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Background and foreground as the platform reports them. Without handlers the runtime simply
    // stops and starts the frame loop; the application installs its own to do more (music).
    void setLifecycleHandlers(std::function<void()> onEnterBackground,
                              std::function<void()> onEnterForeground);
    // The platform asked to close the program.
    bool isQuitRequested() const { return quitRequested_; }

    // One frame at the back end's clock.
    void frame();
    // Headless: advances the virtual clock by dt seconds, then runs one frame with exactly that delta.
    void step(double dt);
    uint64_t getFrameCount() const { return frameCount_; }
    double now() const { return backend_->now(); }

    // --- Statistics overlay ---
    void setDisplayStats(bool display);
    bool isDisplayStats() const { return displayStats_; }
    FrameStats getFrameStats() const { return stats_; }
    StatsOverlay& getStatsOverlay() { return statsOverlay_; }

    // --- View ---
    // 640 × 960 by default. Applies the view policy again.
    void setDesignSize(const Size& size);
    const Size& getDesignSize() const { return designSize_; }
    // Recomputes scale, visible size and origin for a frame of this many pixels.
    void applyFramePixels(const Size& framePixels);
    const Size& getFramePixels() const { return framePixels_; }
    const Size& getVisibleSize() const { return policy_.visibleSize; }
    const ScreenPoint& getVisibleOrigin() const { return policy_.visibleOrigin; }
    // Frame pixels per design point.
    float getScaleFactor() const { return policy_.scale; }
    // A window position (pixels, origin top left) in design points (origin bottom left).
    ScreenPoint pixelToDesign(const ScreenPoint& pixel) const;

    // --- Services ---
    Scheduler& getScheduler() { return scheduler_; }
    ActionRunner& getActionRunner() { return actionRunner_; }
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }

    // Touches in design points, as the platform would report them; dispatched in the next frame's
    // input phase, in the order given.
    void injectTouchBegan(const ScreenPoint& location) { queueTouch(TouchPhase::Began, location); }
    void injectTouchMoved(const ScreenPoint& location) { queueTouch(TouchPhase::Moved, location); }
    void injectTouchEnded(const ScreenPoint& location) { queueTouch(TouchPhase::Ended, location); }
    void injectTouchCancelled(const ScreenPoint& location) { queueTouch(TouchPhase::Cancelled, location); }

    // Tests: drops the scene, timers, actions and pending touches, restores every default (headless
    // back end included) and drains the release pool.
    void reset();

private:
    struct PendingTouch {
        TouchPhase phase;
        ScreenPoint location;
    };

    Runtime();
    void runFrame(double dt);
    void handlePlatformEvents();
    void switchToPendingScene();
    void dispatchTouches();
    void draw();
    void measureRate(double dt);
    void queueTouch(TouchPhase phase, const ScreenPoint& location);

    std::unique_ptr<Backend> backend_;
    Ref<Scene> running_;
    Ref<Scene> pending_;
    Scheduler scheduler_;
    ActionRunner actionRunner_;
    TouchDispatcher touchDispatcher_;
    std::vector<PendingTouch> touches_;
    std::vector<PlatformEvent> events_;
    StatsOverlay statsOverlay_;

    double frameInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool displayStats_ = false;
    bool quitRequested_ = false;
    std::function<void()> onEnterBackground_;
    std::function<void()> onEnterForeground_;
    double lastFrameTime_ = 0.0;
    uint64_t frameCount_ = 0;
    double rateTime_ = 0.0;
    int rateFrames_ = 0;

    Size designSize_{kDesignWidth, kDesignHeight};
    Size framePixels_{kDesignWidth, kDesignHeight};
    ViewPolicy policy_;
    FrameStats stats_;
};

} // namespace engine
