#include "Engine/Backends/Web/WebBackend.h"

#include "Engine/Backends/Web/WebKeys.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

namespace engine {
namespace {

WebBackend* self(void* userData) {
    return static_cast<WebBackend*>(userData);
}

EM_BOOL touchCallback(int eventType, const EmscriptenTouchEvent* event, void* userData) {
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (point.isChanged) {
            self(userData)->onFinger(eventType, point.identifier, point.targetX, point.targetY);
        }
    }
    // Handled here: the browser neither scrolls, zooms nor makes mouse events of the finger.
    return EM_TRUE;
}

EM_BOOL mouseCallback(int eventType, const EmscriptenMouseEvent* event, void* userData) {
    self(userData)->onMouse(eventType, event->button, event->targetX, event->targetY);
    return EM_TRUE;
}

EM_BOOL keyCallback(int eventType, const EmscriptenKeyboardEvent* event, void* userData) {
    const bool pressed = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    // The browser's own shortcuts (reload, close, zoom) stay the browser's; a release always
    // counts, or a key let go while Ctrl is down would stay held.
    if (pressed && (event->ctrlKey || event->metaKey)) {
        return EM_FALSE;
    }
    const Key key = webKeyOf(event->key, event->code, pressed);
    if (key == Key::Unknown) {
        return EM_FALSE;
    }
    self(userData)->onKey(pressed,
                          {key, event->shiftKey != 0, false, event->altKey != 0, event->repeat != 0});
    // Handled: the arrows and Space do not scroll the page, nor does Enter follow anything.
    return EM_TRUE;
}

EM_BOOL visibilityCallback(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
    self(userData)->onVisibility(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL blurCallback(int, const EmscriptenFocusEvent*, void* userData) {
    self(userData)->onBlur();
    return EM_FALSE;
}

// True asks the browser to prevent its default, so that it may give the context back later.
EM_BOOL contextLostCallback(int, const void*, void* userData) {
    self(userData)->onContextLost();
    return EM_TRUE;
}

} // namespace

std::unique_ptr<WebBackend> WebBackend::create(const std::string& canvas,
                                               const GLContextAttributes& attributes) {
    std::unique_ptr<WebBackend> backend(new WebBackend());
    if (!backend->open(canvas, attributes)) {
        return nullptr;
    }
    return backend;
}

bool WebBackend::open(const std::string& canvas, const GLContextAttributes& attributes) {
    canvas_ = canvas;
    EmscriptenWebGLContextAttributes asked;
    emscripten_webgl_init_context_attributes(&asked);
    asked.majorVersion = 1;
    asked.minorVersion = 0;
    // An opaque canvas: the page never shows through what the game draws.
    asked.alpha = EM_FALSE;
    asked.depth = attributes.depthBits > 0;
    asked.stencil = attributes.stencilBits > 0;
    // The game draws whole pixels of its own; the page composites the canvas as it is.
    asked.antialias = EM_FALSE;
    asked.premultipliedAlpha = EM_FALSE;
    context_ = emscripten_webgl_create_context(canvas_.c_str(), &asked);
    if (context_ <= 0) {
        log("Window: this browser gives no WebGL context on \"%s\" (error %d)", canvas_.c_str(), context_);
        context_ = 0;
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    renderer_ = GlRenderer::create(&emscripten_webgl_get_proc_address);
    if (!renderer_) {
        return false;
    }
    framePixels_ = measureFrame();
    pointer_.setPixelRatio(emscripten_get_device_pixel_ratio());
    listen(true);
    emscripten_set_webglcontextlost_callback(canvas_.c_str(), this, EM_TRUE, contextLostCallback);
    log("Window: canvas \"%s\" %.0f x %.0f pixels on WebGL (%s)", canvas_.c_str(), framePixels_.width,
        framePixels_.height, renderer_->describeContext().c_str());
    return true;
}

WebBackend::~WebBackend() {
    if (context_ != 0) {
        listen(false);
        emscripten_set_webglcontextlost_callback(canvas_.c_str(), nullptr, EM_TRUE, nullptr);
        renderer_.reset();
        emscripten_webgl_destroy_context(context_);
    }
}

void WebBackend::listen(bool on) {
    const char* canvas = canvas_.c_str();
    void* user = on ? this : nullptr;
    emscripten_set_touchstart_callback(canvas, user, EM_TRUE, on ? touchCallback : nullptr);
    emscripten_set_touchmove_callback(canvas, user, EM_TRUE, on ? touchCallback : nullptr);
    emscripten_set_touchend_callback(canvas, user, EM_TRUE, on ? touchCallback : nullptr);
    emscripten_set_touchcancel_callback(canvas, user, EM_TRUE, on ? touchCallback : nullptr);
    emscripten_set_mousedown_callback(canvas, user, EM_TRUE, on ? mouseCallback : nullptr);
    emscripten_set_mousemove_callback(canvas, user, EM_TRUE, on ? mouseCallback : nullptr);
    emscripten_set_mouseup_callback(canvas, user, EM_TRUE, on ? mouseCallback : nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE,
                                    on ? keyCallback : nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, on ? keyCallback : nullptr);
    emscripten_set_visibilitychange_callback(user, EM_TRUE, on ? visibilityCallback : nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, on ? blurCallback : nullptr);
}

Size WebBackend::measureFrame() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // A canvas not laid out yet (or hidden) still gets a frame of one pixel rather than none.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    int bufferWidth = 0;
    int bufferHeight = 0;
    emscripten_get_canvas_element_size(canvas_.c_str(), &bufferWidth, &bufferHeight);
    // Setting the size clears the drawing buffer and makes it anew, even to the same size.
    if (bufferWidth != width || bufferHeight != height) {
        emscripten_set_canvas_element_size(canvas_.c_str(), width, height);
    }
    return Size(static_cast<float>(width), static_cast<float>(height));
}

double WebBackend::now() const {
    return emscripten_get_now() / 1000.0;
}

void WebBackend::pollEvents(std::vector<PlatformEvent>& out) {
    const Size frame = measureFrame();
    if (frame.width != framePixels_.width || frame.height != framePixels_.height) {
        framePixels_ = frame;
        pointer_.setPixelRatio(emscripten_get_device_pixel_ratio());
        out.push_back({PlatformEvent::Kind::FrameResized, {}, framePixels_});
    }
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void WebBackend::onFinger(int eventType, long id, double x, double y) {
    switch (eventType) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
        pointer_.fingerDown(id, x, y, pending_);
        break;
    case EMSCRIPTEN_EVENT_TOUCHMOVE:
        pointer_.fingerMoved(id, x, y, pending_);
        break;
    case EMSCRIPTEN_EVENT_TOUCHEND:
        pointer_.fingerUp(id, x, y, pending_);
        break;
    default:
        pointer_.fingerCancelled(id, pending_);
        break;
    }
}

void WebBackend::onMouse(int eventType, int button, double x, double y) {
    if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        pointer_.mouseMoved(x, y, pending_);
    } else if (button != 0) {
        return; // the main button only; the others open nothing in the game
    } else if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        pointer_.mouseDown(x, y, pending_);
    } else {
        pointer_.mouseUp(x, y, pending_);
    }
}

void WebBackend::onKey(bool pressed, const KeyPress& press) {
    PlatformEvent event;
    event.kind = pressed ? PlatformEvent::Kind::KeyPressed : PlatformEvent::Kind::KeyReleased;
    event.keyPress = press;
    pending_.push_back(event);
}

void WebBackend::onVisibility(bool hidden) {
    if (hidden == hidden_) {
        return;
    }
    hidden_ = hidden;
    if (hidden) {
        pointer_.cancel(pending_);
    }
    pending_.push_back(
        {hidden ? PlatformEvent::Kind::EnterBackground : PlatformEvent::Kind::EnterForeground, {}, {}});
}

void WebBackend::onBlur() {
    pointer_.cancel(pending_);
}

void WebBackend::onContextLost() {
    if (contextLost_) {
        return;
    }
    contextLost_ = true;
    log("Window: the browser took the WebGL context away; the run is written and the page asks for a reload");
    // No frame may draw into the lost context, nor may a return to the foreground start one again.
    emscripten_cancel_main_loop();
    listen(false);
    pending_.clear();
    if (Application* application = Runtime::instance().getApplication()) {
        application->applicationDidEnterBackground();
    }
    EM_ASM(if (Module.onContextLost) Module.onContextLost(););
}

} // namespace engine
