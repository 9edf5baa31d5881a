/*
 * Drives the game: it owns the back end, the application and the running scene, and turns elapsed
 * time and platform events into frames. Both frame and step first collect events into queues, then
 * call runFrame, which switches scenes, delivers the queued input, advances the scheduler and the
 * actions, draws, and drains the release pool. Scene replacements and input are thus held until a
 * fixed point in a frame instead of taking effect in the middle of one. The view policy links
 * window pixels to design points for both drawing and touches, and is recomputed when the frame
 * size, design size or back end changes.
 */
#include "Engine/Runtime/Runtime.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Runtime/HeadlessBackend.h"
#include "Engine/Scene/DrawContext.h"
#include "Engine/Scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Decides what the input observer gets to see; resizing, background changes and quitting are not
// reported to it.
bool isInputEvent(PlatformEvent::Kind kind) {
    switch (kind) {
    case PlatformEvent::Kind::TouchBegan:
    case PlatformEvent::Kind::TouchMoved:
    case PlatformEvent::Kind::TouchEnded:
    case PlatformEvent::Kind::TouchCancelled:
    case PlatformEvent::Kind::KeyPressed:
    case PlatformEvent::Kind::KeyReleased:
    case PlatformEvent::Kind::StickMoved:
        return true;
    default:
        return false;
    }
}

// A longer gap between frames (a stall, a debugger) is taken as this much, so that timed moves do
// not jump across the screen.
constexpr double kMaxFrameDelta = 0.25;
constexpr double kRateWindowSeconds = 0.5;
} // namespace

Runtime& Runtime::instance() {
    // Never destroyed: nodes freed during process exit still reach the scheduler safely.
    static Runtime* runtime = new Runtime();
    return *runtime;
}

// Starts on a headless back end, so backend_ can be used before any view has been created.
Runtime::Runtime() : backend_(std::make_unique<HeadlessBackend>()) {
    applyFramePixels(backend_->getFramePixels());
}

// --- The application ---

bool Runtime::launch(std::unique_ptr<Application> application) {
    if (!application) {
        log("Runtime::launch: no application given");
        return false;
    }
    application_ = std::move(application);
    // Fetched before launching finishes, because a createView call made from
    // applicationDidFinishLaunching passes these attributes to the view factory.
    contextAttributes_ = application_->initGLContextAttrs();
    return application_->applicationDidFinishLaunching();
}

// An application decides for itself whether frames stop in the background; the runtime stops them
// only when there is none.
void Runtime::onEnterBackground() {
    if (application_) {
        application_->applicationDidEnterBackground();
    } else {
        stopAnimation();
    }
}

void Runtime::onEnterForeground() {
    if (application_) {
        application_->applicationWillEnterForeground();
    } else {
        startAnimation();
    }
}

// --- Back end and view ---

void Runtime::setBackend(std::unique_ptr<Backend> backend) {
    // Read before the move on the next line, which leaves the parameter null. The headless
    // fallback does not count as a view.
    hasView_ = backend != nullptr;
    backend_ = backend ? std::move(backend) : std::make_unique<HeadlessBackend>();
    // Each back end's clock has its own arbitrary start, so a time kept from the previous one
    // would make the next delta meaningless.
    lastFrameTime_ = backend_->now();
    applyFramePixels(backend_->getFramePixels());
}

bool Runtime::createView(const std::string& windowName) {
    if (!viewFactory_) {
        log("Runtime::createView: the platform makes no views; \"%s\" runs without a window",
            windowName.c_str());
        return false;
    }
    // On failure the current back end stays in place, as setBackend is reached only with a view in
    // hand.
    std::unique_ptr<Backend> view = viewFactory_(windowName, contextAttributes_);
    if (!view) {
        log("Runtime::createView: no render view could be made for \"%s\"", windowName.c_str());
        return false;
    }
    setBackend(std::move(view));
    return true;
}

// --- Scenes ---

void Runtime::runWithScene(Scene* scene) {
    if (!scene) {
        log("Runtime::runWithScene: no scene given");
        return;
    }
    if (running_ || pending_) {
        log("Runtime::runWithScene: a scene already runs; replacing it");
        replaceScene(scene);
        return;
    }
    // With nothing running or pending, the scene is entered at once instead of at the next frame.
    running_ = scene;
    scene->onEnter();
}

void Runtime::replaceScene(Scene* scene) {
    if (!scene) {
        log("Runtime::replaceScene: no scene given; the running scene stays");
        return;
    }
    // Only a request is stored here; the switch comes at the start of the next animated frame. A
    // second call before then replaces the first scene.
    pending_ = scene;
}

void Runtime::switchToPendingScene() {
    if (!pending_) {
        return;
    }
    // Taken out of pending_ first, so a replaceScene called from onExit, cleanup or onEnter below
    // stands as a new request for the next frame.
    Ref<Scene> next = std::move(pending_);
    // Cleared before the old scene exits, so input in progress there is not carried into the new
    // scene.
    touchDispatcher_.clear();
    keyDispatcher_.clear();
    if (Ref<Scene> old = std::move(running_)) {
        if (old->isRunning()) {
            old->onExit();
        }
        old->cleanup();
        // Freed when this frame's pool drains.
        old->keepAliveThisFrame();
    }
    running_ = next;
    next->onEnter();
}

// --- Frame loop ---

void Runtime::setFrameInterval(double seconds) {
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        log("Runtime::setFrameInterval: %g s is not a frame interval; keeping %g s", seconds, frameInterval_);
        return;
    }
    frameInterval_ = seconds;
}

void Runtime::stopAnimation() {
    animating_ = false;
}

void Runtime::startAnimation() {
    // Restarts the clock only after a real stop, so the pause is not counted as elapsed time. A
    // call while already animating must leave the time alone, or the part of the frame already
    // elapsed would be lost.
    if (!animating_) {
        animating_ = true;
        lastFrameTime_ = backend_->now();
    }
}

void Runtime::frame() {
    // Input first: a return to the foreground restarts the clock before the delta is taken.
    handlePlatformEvents();
    const double now = backend_->now();
    // A 3 s stall gives 0.25 s, and a clock that went backwards gives 0.
    const double dt = std::clamp(now - lastFrameTime_, 0.0, kMaxFrameDelta);
    lastFrameTime_ = now;
    runFrame(dt);
}

// Unlike frame, takes the delta from the caller and does not cap it at kMaxFrameDelta.
void Runtime::step(double dt) {
    if (!(dt >= 0.0) || !std::isfinite(dt)) {
        log("Runtime::step: %g s is not a frame delta; stepping 0 s", dt);
        dt = 0.0;
    }
    // Moved before the events are handled, so a startAnimation they trigger reads the new time.
    backend_->advanceClock(dt);
    handlePlatformEvents();
    // Keeps a later call to frame from counting the stepped time again.
    lastFrameTime_ = backend_->now();
    runFrame(dt);
}

void Runtime::runFrame(double dt) {
    // While stopped, queued input is thrown away so that it does not arrive in a burst on
    // resuming. The pool is still drained, as objects may be released between frames.
    if (!animating_) {
        touches_.clear();
        keys_.clear();
        ReleasePool::instance().drain();
        return;
    }
    ++frameCount_;
    scheduler_.beginFrame();
    // Must precede dispatchInput: input collected for this frame then goes to the new scene, not
    // to one about to leave.
    switchToPendingScene();
    dispatchInput();
    scheduler_.update(static_cast<float>(dt));
    actionRunner_.update(static_cast<float>(dt));
    measureRate(dt);
    if (displayStats_) {
        statsOverlay_.update(stats_, dt, policy_.visibleOrigin);
    }
    if (drawingEnabled_) {
        draw();
    }
    // Last, so that objects kept alive for this frame, such as a replaced scene, survive the
    // updates and the drawing.
    ReleasePool::instance().drain();
}

void Runtime::handlePlatformEvents() {
    events_.clear();
    backend_->pollEvents(events_);
    // Posted events follow the platform's own. They are copied and the list cleared before the
    // loop, so one posted by a handler during the loop waits for the next call.
    events_.insert(events_.end(), postedEvents_.begin(), postedEvents_.end());
    postedEvents_.clear();
    for (const PlatformEvent& event : events_) {
        if (inputObserver_ && isInputEvent(event.kind)) {
            // The observer gets the event as reported, with touches still in window pixels and
            // stick values not yet clamped.
            inputObserver_(event);
        }
        switch (event.kind) {
        case PlatformEvent::Kind::TouchBegan:
            queueTouch(TouchPhase::Began, pixelToDesign(event.pixel));
            break;
        case PlatformEvent::Kind::TouchMoved:
            queueTouch(TouchPhase::Moved, pixelToDesign(event.pixel));
            break;
        case PlatformEvent::Kind::TouchEnded:
            queueTouch(TouchPhase::Ended, pixelToDesign(event.pixel));
            break;
        case PlatformEvent::Kind::TouchCancelled:
            queueTouch(TouchPhase::Cancelled, pixelToDesign(event.pixel));
            break;
        case PlatformEvent::Kind::FrameResized:
            // Applied in arrival order, so touches after a resize in the same batch are converted
            // with the new view.
            applyFramePixels(event.size);
            break;
        case PlatformEvent::Kind::EnterBackground:
            onEnterBackground();
            break;
        case PlatformEvent::Kind::EnterForeground:
            onEnterForeground();
            break;
        case PlatformEvent::Kind::Quit:
            quitRequested_ = true;
            break;
        case PlatformEvent::Kind::KeyPressed:
        case PlatformEvent::Kind::KeyReleased:
            keys_.push_back(event);
            break;
        case PlatformEvent::Kind::StickMoved:
            // Goes through the same clamping as an injected stick position.
            injectStickMoved(event.stick);
            break;
        }
    }
}

void Runtime::queueTouch(TouchPhase phase, const ScreenPoint& location) {
    touches_.push_back({phase, location});
}

// Joins the queue that platform keys use, so it is delivered by the next dispatchInput, but the
// input observer is not told.
void Runtime::injectKeyPressed(const KeyPress& press) {
    PlatformEvent event;
    event.kind = PlatformEvent::Kind::KeyPressed;
    event.keyPress = press;
    keys_.push_back(event);
}

void Runtime::injectKeyReleased(Key key) {
    PlatformEvent event;
    event.kind = PlatformEvent::Kind::KeyReleased;
    event.keyPress.key = key;
    keys_.push_back(event);
}

// A pad that reports nonsense (NaN, beyond the ends) is read as at rest or at its end.
void Runtime::injectStickMoved(const ScreenPoint& stick) {
    // NaN needs its own test because std::clamp would return it unchanged. A value of 1.7 becomes
    // 1, and NaN becomes 0.
    const auto axis = [](float value) { return std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f); };
    PlatformEvent event;
    event.kind = PlatformEvent::Kind::StickMoved;
    event.stick = ScreenPoint(axis(stick.x), axis(stick.y));
    keys_.push_back(event);
}

void Runtime::dispatchInput() {
    // Handlers may queue more touches (tests do); those wait for the next frame.
    std::vector<PendingTouch> touches;
    touches.swap(touches_);
    for (const PendingTouch& touch : touches) {
        // Touches are all delivered before keys and stick moves, whatever order they arrived in. A
        // handler that calls replaceScene does not change the target of the rest, since running_
        // stays until the next frame.
        touchDispatcher_.dispatch(touch.phase, touch.location, running_.get());
    }
    std::vector<PlatformEvent> keys;
    keys.swap(keys_);
    for (const PlatformEvent& key : keys) {
        if (key.kind == PlatformEvent::Kind::KeyPressed) {
            keyDispatcher_.pressed(key.keyPress, running_.get());
        } else if (key.kind == PlatformEvent::Kind::StickMoved) {
            keyDispatcher_.stickMoved(key.stick, running_.get());
        } else {
            keyDispatcher_.released(key.keyPress.key);
        }
    }
}

void Runtime::measureRate(double dt) {
    // Averages over whole windows: 32 frames of 1/64 s add up to 0.5 s and give 64. Between
    // windows the last figure stands. Deltas from frame are capped at 0.25 s, so even long stalls
    // read as no less than 4.
    rateTime_ += dt;
    ++rateFrames_;
    if (rateTime_ >= kRateWindowSeconds) {
        stats_.framesPerSecond = static_cast<double>(rateFrames_) / rateTime_;
        rateTime_ = 0.0;
        rateFrames_ = 0;
    }
}

void Runtime::draw() {
    Renderer& renderer = backend_->getRenderer();
    FrameSetup setup;
    setup.framePixels = framePixels_;
    setup.visibleSize = policy_.visibleSize;
    setup.viewport = policy_.viewport;
    renderer.beginFrame(setup);
    DrawContext context{renderer, Rect(policy_.visibleOrigin, policy_.visibleSize), policy_.scale,
                        renderer.isHeadless()};
    if (running_) {
        running_->visit(context, AffineTransform::identity(), Color4B(255, 255, 255, 255));
    }
    if (displayStats_) {
        // Drawn after the scene so that it lies on top; its quads go through the same renderer and
        // enter the same counts.
        statsOverlay_.draw(context);
    }
    renderer.endFrame();
    backend_->present();
    // Read only after endFrame, as the renderer reports finished frames. The overlay was updated
    // before drawing, so the counts it shows come from an earlier frame.
    const RenderStats rendered = renderer.lastFrameStats();
    stats_.drawCalls = rendered.drawCalls;
    stats_.quads = rendered.quads;
    stats_.nodesVisited = context.nodesVisited;
    stats_.quadsCulled = context.quadsCulled;
}

// --- Statistics overlay ---

void Runtime::setDisplayStats(bool display) {
    displayStats_ = display;
    if (display) {
        // Built at once so that it exists before the first frame draws it.
        statsOverlay_.update(stats_, 0.0, policy_.visibleOrigin);
    }
}

// --- View ---

void Runtime::setDesignResolutionSize(const Size& size, ResolutionPolicy policy) {
    // Written as a negated test so that a NaN width or height is refused too.
    if (!(size.width > 0.0f && size.height > 0.0f)) {
        log("Runtime::setDesignResolutionSize: %gx%g is not a design size; keeping %gx%g", size.width,
            size.height, designSize_.width, designSize_.height);
        return;
    }
    designSize_ = size;
    resolutionPolicy_ = policy;
    // Recomputed from the new design size at once, even when keepVisibleArea_ is set; that flag
    // matters only in applyFramePixels.
    applyViewPolicy(computeViewPolicy(framePixels_, designSize_, resolutionPolicy_));
}

void Runtime::keepVisibleAreaOnResize() {
    keepVisibleArea_ = true;
}

void Runtime::applyFramePixels(const Size& framePixels) {
    framePixels_ = framePixels;
    // The letterbox branch starts from the policy in force, not from the design size, so the view
    // in use at the first resize carries over to later ones.
    applyViewPolicy(keepVisibleArea_ ? letterboxViewPolicy(framePixels, policy_)
                                     : computeViewPolicy(framePixels, designSize_, resolutionPolicy_));
}

void Runtime::applyViewPolicy(const ViewPolicy& policy) {
    policy_ = policy;
    if (running_) {
        // Gives the running scene the size of the new visible area; with no scene, only the policy
        // is stored.
        running_->setContentSize(policy_.visibleSize);
    }
}

ScreenPoint Runtime::pixelToDesign(const ScreenPoint& pixel) const {
    // Through the same viewport the picture is drawn into: a letterboxed picture's corner is the
    // visible area's corner.
    const Rect& viewport = policy_.viewport;
    // Window y runs down and design y runs up, hence the subtraction from the frame height. With a
    // height of 960, scale 2 and both origins at zero, pixel (100, 60) becomes (50, 450).
    return ScreenPoint((pixel.x - viewport.origin.x) / policy_.scale + policy_.visibleOrigin.x,
                       (framePixels_.height - pixel.y - viewport.origin.y) / policy_.scale +
                           policy_.visibleOrigin.y);
}

// The inverse of pixelToDesign: with the same numbers, (50, 450) goes back to (100, 60). Change
// the two together.
ScreenPoint Runtime::designToPixel(const ScreenPoint& design) const {
    const Rect& viewport = policy_.viewport;
    return ScreenPoint((design.x - policy_.visibleOrigin.x) * policy_.scale + viewport.origin.x,
                       framePixels_.height - viewport.origin.y -
                           (design.y - policy_.visibleOrigin.y) * policy_.scale);
}

// --- Tests ---

void Runtime::reset() {
    // The scene leaves first, while the scheduler, actions and application that its exit handlers
    // may use are still there.
    if (Ref<Scene> old = std::move(running_)) {
        if (old->isRunning()) {
            old->onExit();
        }
        old->cleanup();
    }
    pending_.reset();
    touchDispatcher_.clear();
    touches_.clear();
    keyDispatcher_.clear();
    keys_.clear();
    postedEvents_.clear();
    inputObserver_ = nullptr;
    scheduler_.clear();
    actionRunner_.clear();
    // The scene's nodes are gone before the application: it owns what they looked up while alive.
    ReleasePool::instance().drain();
    application_.reset();
    viewFactory_ = nullptr;
    contextAttributes_ = GLContextAttributes();
    statsOverlay_.reset();
    frameInterval_ = 1.0 / 60.0;
    animating_ = true;
    displayStats_ = false;
    drawingEnabled_ = true;
    quitRequested_ = false;
    keepVisibleArea_ = false;
    frameCount_ = 0;
    rateTime_ = 0.0;
    rateFrames_ = 0;
    stats_ = FrameStats();
    // The design size, policy and keepVisibleArea_ must be back at their defaults before
    // setBackend, which computes the view from them.
    designSize_ = Size(kDesignWidth, kDesignHeight);
    resolutionPolicy_ = ResolutionPolicy::ShowAll;
    // Null installs a fresh headless back end, with its clock at zero and no queued events.
    setBackend(nullptr);
    // A second drain frees what the application, overlay or old back end put in the pool as they
    // went.
    ReleasePool::instance().drain();
}

} // namespace engine
