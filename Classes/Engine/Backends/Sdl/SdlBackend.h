#pragma once

#include "Engine/Backends/Gl/GlRenderer.h"
#include "Engine/Backends/Sdl/SdlEventTranslator.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Backend.h"

#include <map>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// A window's place on the desktop, in window coordinates.
struct SdlWindowPlace {
    int x = 0;
    int y = 0;
    int width = 540; // a 9:16 phone
    int height = 960;
};

struct SdlWindowOptions {
    std::string title = "Gloomhold";
    // Window coordinates; a 9:16 phone by default.
    int width = 540;
    int height = 960;
    // Where the window was last time; unused (the window is centred) when false or when no display
    // shows that place any more.
    bool positioned = false;
    int x = 0;
    int y = 0;
    // Takes the desktop's resolution; width and height are then ignored.
    bool fullscreen = false;
    // False skips ES and asks for desktop GL 2.1 at once (what a machine without ES gets).
    bool tryOpenGlEs = true;
    // An image file (PNG) for the window's icon; empty keeps the system's.
    std::string iconFile;
    GLContextAttributes attributes;
    // now() counts the frames the runtime steps instead of the wall clock, so that a scripted or
    // counted run (a fling's speed, how long a press lasted) plays the same on any machine.
    bool virtualClock = false;
};

// The desktop platform: an SDL2 window with an OpenGL ES 2.0 context of the attributes asked for
// (by default 8-bit RGBA, 24-bit depth, 8-bit stencil), or a desktop GL 2.1 context where ES is not
// offered, and the GL renderer on it.
// Works with SDL_VIDEODRIVER=offscreen, which needs no display at all.
class SdlBackend : public Backend {
public:
    // Null, with a log line saying why, when SDL's video or a GL context cannot be had.
    static std::unique_ptr<SdlBackend> create(const SdlWindowOptions& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Size getFramePixels() const override;
    double now() const override;
    // Negative amounts are ignored; without a virtual clock this does nothing.
    void advanceClock(double seconds) override;
    // Seconds of real time, virtual clock or not: what frame pacing and waiting measure.
    double wallClock() const;
    void pollEvents(std::vector<PlatformEvent>& out) override;
    Renderer& getRenderer() override { return *renderer_; }
    void present() override;
    bool isHeadless() const override { return false; }

    GlRenderer& getGlRenderer() { return *renderer_; }
    // Sleeps until an event arrives or `seconds` pass, whichever comes first; the event stays
    // queued for pollEvents. What the desktop loop does while the frame loop is stopped.
    void waitForEvents(double seconds);
    // Sleeps for `seconds`, to the millisecond; frame pacing.
    void sleep(double seconds);
    bool isInBackground() const { return translator_.isInBackground(); }
    // F11 and Alt+Enter do this too.
    void toggleFullscreen();
    bool isFullscreen() const;
    // The window's place when it is not fullscreen: what is worth remembering for the next run.
    SdlWindowPlace getWindowedPlace() const { return windowedPlace_; }

private:
    SdlBackend() = default;
    bool open(const SdlWindowOptions& options);
    bool openWindow(const SdlWindowOptions& options, bool openGlEs);
    void closeWindow();
    void setIcon(const std::string& file);
    Size getWindowSize() const;
    void noteWindowedPlace();
    // Gamepads come and go at any time; each one plugged in is opened, and closed when pulled out.
    void startGamepads();
    void onGamepadEvent(const SDL_Event& event);

    bool videoStarted_ = false;
    bool gamepadsStarted_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> gamepads_; // by instance id
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    SdlEventTranslator translator_;
    SdlWindowPlace windowedPlace_;
    uint64_t startCounter_ = 0;
    double counterPeriod_ = 0.0;
    bool virtualClock_ = false;
    double virtualSeconds_ = 0.0;
};

} // namespace engine
