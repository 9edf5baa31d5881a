#pragma once

#include "Engine/Backends/Gl/GlRenderer.h"
#include "Engine/Backends/Web/WebPointer.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Backend.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The browser: a WebGL 1 context (OpenGL ES 2.0) on a canvas of the page and the GL renderer on it,
// the page's touches and mouse as the one touch (WebPointer), its keys as the desktop's (WebKeys),
// the page's visibility as background and foreground, and the browser's clock. The canvas is sized
// in CSS by the page; its drawing buffer follows that size at the device's pixel ratio, checked
// every frame, so that rotating the phone or moving the window to another screen resizes the frame.
// A context the browser takes away (short of memory, long in the background) is not made anew:
// the frame loop stops at once, the game is sent to the background (which writes its run) and the
// page is told (Module.onContextLost), which asks for a reload; nothing is drawn after.
class WebBackend : public Backend {
public:
    // `canvas` is a CSS selector ("#canvas"). Null, with a log line, when the browser gives no
    // WebGL context there.
    static std::unique_ptr<WebBackend> create(const std::string& canvas,
                                              const GLContextAttributes& attributes);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    Size getFramePixels() const override { return framePixels_; }
    double now() const override;
    void pollEvents(std::vector<PlatformEvent>& out) override;
    Renderer& getRenderer() override { return *renderer_; }
    // The browser shows what was drawn when the animation frame's callback returns.
    void present() override {}
    bool isHeadless() const override { return false; }

    // What the page's events call; public for the C callbacks of the browser's event API.
    void onFinger(int eventType, long id, double x, double y);
    void onMouse(int eventType, int button, double x, double y);
    void onKey(bool pressed, const KeyPress& press);
    void onVisibility(bool hidden);
    void onBlur();
    void onContextLost();

private:
    WebBackend() = default;
    bool open(const std::string& canvas, const GLContextAttributes& attributes);
    void listen(bool on);
    // The canvas's CSS size at the device's pixel ratio, in whole pixels.
    Size measureFrame();

    std::string canvas_;
    int context_ = 0;
    std::unique_ptr<GlRenderer> renderer_;
    WebPointer pointer_;
    std::vector<PlatformEvent> pending_;
    Size framePixels_;
    // A page opened in a hidden tab runs no frame until it is shown, so it starts as shown.
    bool hidden_ = false;
    bool contextLost_ = false;
};

} // namespace engine
