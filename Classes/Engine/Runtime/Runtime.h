#pragma once

#include "Engine/Action/ActionRunner.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Types.h"
#include "Engine/Input/KeyDispatcher.h"
#include "Engine/Input/TouchDispatcher.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Backend.h"
#include "Engine/Runtime/FrameStats.h"
#include "Engine/Runtime/Scheduler.h"
#include "Engine/Runtime/StatsOverlay.h"
#include "Engine/Runtime/ViewPolicy.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
struct DrawContext;

// The frame loop's owner: the running scene, the clock, timers, actions, touch and key input, the view and
// the back end. The platform calls frame() at the frame interval (a desktop loop, or a browser once
// per animation frame); tests call step(dt) on the headless back end.
//
// One frame: poll input → switch to a pending scene → dispatch touches and keys → timers and per-frame
// updates → actions → draw → release pool.
class Runtime {
public:
    static constexpr float kDesignWidth = 640.0f;
    static constexpr float kDesignHeight = 960.0f;

    // Lives for the whole process.
    static Runtime& instance();

    // --- The application ---
    // Keeps the application for the life of the process, asks it for its render-context attributes
    // and tells it that launching has finished; returns what it answers.
    bool launch(std::unique_ptr<Application> application);
    Application* getApplication() const { return application_.get(); }

    // --- Back end and view ---
    // Installs the platform's render view. Null installs a new HeadlessBackend and counts as no
    // view. The view policy is recomputed for the new frame size.
    void setBackend(std::unique_ptr<Backend> backend);
    Backend& getBackend() { return *backend_; }
    bool isHeadless() const { return backend_->isHeadless(); }
    // How the platform makes a render view when the application asks for one: a window of that
    // name, with a context of those attributes. Null when it cannot.
    using ViewFactory =
        std::function<std::unique_ptr<Backend>(const std::string& windowName, const GLContextAttributes&)>;
    void setViewFactory(ViewFactory factory) { viewFactory_ = std::move(factory); }
    // A render view was installed by the platform or made by createView.
    bool hasView() const { return hasView_; }
    // Makes and installs a view through the factory; false (with a log line) when there is no
    // factory or it made none.
    bool createView(const std::string& windowName);
    const GLContextAttributes& getGLContextAttributes() const { return contextAttributes_; }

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
    // Background and foreground as the platform reports them go to the application; without one
    // the runtime simply stops and starts the frame loop.
    // The platform asked to close the program.
    bool isQuitRequested() const { return quitRequested_; }

    // One frame at the back end's clock.
    void frame();
    // Advances a virtual clock (the headless one, or a window's asked for one) by dt seconds, then
    // runs one frame with exactly that delta.
    void step(double dt);
    uint64_t getFrameCount() const { return frameCount_; }
    double now() const { return backend_->now(); }

    // A run that nobody sees (the headless program) may skip the draw pass: the frame still runs its
    // input, timers and actions, and the renderer hears of none of it. On by default.
    void setDrawingEnabled(bool enabled) { drawingEnabled_ = enabled; }
    bool isDrawingEnabled() const { return drawingEnabled_; }

    // --- Statistics overlay ---
    void setDisplayStats(bool display);
    bool isDisplayStats() const { return displayStats_; }
    FrameStats getFrameStats() const { return stats_; }
    StatsOverlay& getStatsOverlay() { return statsOverlay_; }

    // --- View ---
    // 640 × 960 and ShowAll by default. Applies the view policy again; the policy is kept when the
    // frame is resized.
    void setDesignResolutionSize(const Size& size, ResolutionPolicy policy);
    const Size& getDesignSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return resolutionPolicy_; }
    // Recomputes scale, visible size and origin for a frame of this many pixels.
    void applyFramePixels(const Size& framePixels);
    // From now on a frame of another size keeps the visible area the view policy gives now, whole
    // and undistorted, letterboxed (a resizable window); reset() lets the policy follow the frame again.
    void keepVisibleAreaOnResize();
    // Where the visible area is drawn in the frame, in pixels from the bottom left.
    const Rect& getViewport() const { return policy_.viewport; }
    const Size& getFramePixels() const { return framePixels_; }
    const Size& getVisibleSize() const { return policy_.visibleSize; }
    const ScreenPoint& getVisibleOrigin() const { return policy_.visibleOrigin; }
    // Frame pixels per design point.
    float getScaleFactor() const { return policy_.scale; }
    // A window position (pixels, origin top left) in design points (origin bottom left).
    ScreenPoint pixelToDesign(const ScreenPoint& pixel) const;
    // The other way: where a design point lies in the window (pixels, origin top left).
    ScreenPoint designToPixel(const ScreenPoint& design) const;

    // --- Services ---
    Scheduler& getScheduler() { return scheduler_; }
    ActionRunner& getActionRunner() { return actionRunner_; }
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }
    KeyDispatcher& getKeyDispatcher() { return keyDispatcher_; }

    // An event as the platform would report it (touches in window pixels), handled in the next
    // frame's input phase after the back end's own: replayed input takes the mouse's path.
    void postPlatformEvent(const PlatformEvent& event) { postedEvents_.push_back(event); }
    // Hears every input event (touches, keys, the stick) the frame reads, the back end's and the
    // posted ones alike, in the order they are handled: what a recording of the run writes down.
    void setInputObserver(std::function<void(const PlatformEvent&)> observer) {
        inputObserver_ = std::move(observer);
    }
    // Touches in design points, as the platform would report them; dispatched in the next frame's
    // input phase, in the order given.
    void injectTouchBegan(const ScreenPoint& location) { queueTouch(TouchPhase::Began, location); }
    void injectTouchMoved(const ScreenPoint& location) { queueTouch(TouchPhase::Moved, location); }
    void injectTouchEnded(const ScreenPoint& location) { queueTouch(TouchPhase::Ended, location); }
    void injectTouchCancelled(const ScreenPoint& location) { queueTouch(TouchPhase::Cancelled, location); }
    // Keys as the platform would report them, dispatched in the next frame's input phase after its
    // touches.
    void injectKeyPressed(const KeyPress& press);
    void injectKeyReleased(Key key);
    // A gamepad's left stick (x right, y up); NaN reads as 0 and values beyond ±1 as ±1.
    void injectStickMoved(const ScreenPoint& stick);

    // The end of a run (and of every test): drops the scene, timers, actions and pending touches,
    // then the application, restores every default (headless back end included) and drains the
    // release pool.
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
    void dispatchInput();
    void draw();
    void measureRate(double dt);
    void queueTouch(TouchPhase phase, const ScreenPoint& location);
    void applyViewPolicy(const ViewPolicy& policy);

    void onEnterBackground();
    void onEnterForeground();

    std::unique_ptr<Application> application_;
    std::unique_ptr<Backend> backend_;
    ViewFactory viewFactory_;
    bool hasView_ = false;
    GLContextAttributes contextAttributes_;
    Ref<Scene> running_;
    Ref<Scene> pending_;
    Scheduler scheduler_;
    ActionRunner actionRunner_;
    TouchDispatcher touchDispatcher_;
    KeyDispatcher keyDispatcher_;
    std::vector<PlatformEvent> keys_; // keys and the stick, read this frame, dispatched after its touches
    std::vector<PendingTouch> touches_;
    std::vector<PlatformEvent> events_;
    std::vector<PlatformEvent> postedEvents_;
    std::function<void(const PlatformEvent&)> inputObserver_;
    StatsOverlay statsOverlay_;

    double frameInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool displayStats_ = false;
    bool drawingEnabled_ = true;
    bool quitRequested_ = false;
    bool keepVisibleArea_ = false;
    double lastFrameTime_ = 0.0;
    uint64_t frameCount_ = 0;
    double rateTime_ = 0.0;
    int rateFrames_ = 0;

    Size designSize_{kDesignWidth, kDesignHeight};
    ResolutionPolicy resolutionPolicy_ = ResolutionPolicy::ShowAll;
    Size framePixels_{kDesignWidth, kDesignHeight};
    ViewPolicy policy_;
    FrameStats stats_;
};

} // namespace engine
