/*
 * Owns the SDL window, its GL context, the renderer, the game controllers and the clock. create()
 * tries OpenGL ES first when asked and then desktop GL, and yields a backend only once the
 * renderer works too. From then on the caller drains input with pollEvents(), shows finished
 * frames with present() and paces itself with now(), sleep() and waitForEvents(). Teardown runs
 * against the order of creation: renderer, context, window, then the SDL subsystems.
 */
#include "Engine/Backends/Sdl/SdlBackend.h"

#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// SDL reads these attributes when it creates the window and the context, so this must come before
// both. The reset clears what an earlier attempt asked for. Desktop GL 2.1 predates profiles,
// hence the mask of 0.
void requestContext(bool openGlEs, const GLContextAttributes& attributes) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, openGlEs ? SDL_GL_CONTEXT_PROFILE_ES : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, openGlEs ? 0 : 1);
}

// A remembered place is used only while some display still shows the window's middle (a screen
// may have been unplugged since).
bool onSomeDisplay(const SdlWindowOptions& options) {
    // A window at x = 100 that is 800 wide is judged by x = 500, so one hanging partly off the
    // screen still counts.
    const SDL_Point middle{options.x + options.width / 2, options.y + options.height / 2};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) {
            return true;
        }
    }
    return false;
}

int toMilliseconds(double seconds) {
    // Written as a negation so that NaN gives 0 as well as negative values.
    if (!(seconds > 0.0)) {
        return 0;
    }
    // The cap of one hour gives 3,600,000 at most, which fits an int. Waits under half a
    // millisecond round to 0.
    return static_cast<int>(std::lround(std::min(seconds, 3600.0) * 1000.0));
}

} // namespace

std::unique_ptr<SdlBackend> SdlBackend::create(const SdlWindowOptions& options) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    // On failure the destructor releases whatever open() had already started.
    if (!backend->open(options)) {
        return nullptr;
    }
    return backend;
}

bool SdlBackend::open(const SdlWindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("Window: SDL has no video (%s); is there a display? (SDL_VIDEODRIVER=offscreen needs none)",
            SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    startGamepads();
    startCounter_ = SDL_GetPerformanceCounter();
    counterPeriod_ = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    virtualClock_ = options.virtualClock;

    if (!options.tryOpenGlEs || !openWindow(options, true)) {
        // Copied at once, because the calls that follow can overwrite SDL's error text.
        const std::string esError = options.tryOpenGlEs ? SDL_GetError() : "not tried";
        // The first attempt may have left a window without a context. It has to go, since the
        // second attempt needs a window made with the new attributes.
        closeWindow();
        if (!openWindow(options, false)) {
            log("Window: no OpenGL ES 2.0 context (%s) and no desktop GL 2.1 context (%s)", esError.c_str(),
                SDL_GetError());
            closeWindow();
            return false;
        }
    }
    // Creating the context also made it current on this thread, which the renderer relies on for
    // loading its entry points.
    renderer_ = GlRenderer::create(&SDL_GL_GetProcAddress);
    if (!renderer_) {
        closeWindow();
        return false;
    }
    if (!options.iconFile.empty()) {
        setIcon(options.iconFile);
    }
    const Size pixels = getFramePixels();
    log("Window: \"%s\" %.0f x %.0f pixels on %s (%s, %s)", options.title.c_str(), pixels.width,
        pixels.height, renderer_->isOpenGlEs() ? "OpenGL ES" : "desktop OpenGL", SDL_GetCurrentVideoDriver(),
        renderer_->describeContext().c_str());
    return true;
}

bool SdlBackend::openWindow(const SdlWindowOptions& options, bool openGlEs) {
    requestContext(openGlEs, options.attributes);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    const bool placed = options.positioned && onSomeDisplay(options);
    window_ =
        SDL_CreateWindow(options.title.c_str(), placed ? options.x : SDL_WINDOWPOS_CENTERED,
                         placed ? options.y : SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        return false;
    }
    // Seeded from the options so that a window that starts fullscreen still has a windowed place
    // to report; noteWindowedPlace() then replaces it with the real one unless the window is
    // fullscreen or maximised.
    windowedPlace_ = {options.x, options.y, options.width, options.height};
    noteWindowedPlace();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        return false;
    }
    // Pacing is ours; a swap that also waits for the display only removes tearing. Offscreen and
    // some drivers refuse it, which is fine.
    SDL_GL_SetSwapInterval(1);
    return true;
}

void SdlBackend::setIcon(const std::string& file) {
    DecodedImage image;
    std::string error;
    // The surface borrows the pixels of `image` instead of copying them, so `image` must outlive
    // it. SDL_SetWindowIcon makes its own copy, which is why the surface can be freed right after.
    SDL_Surface* icon = decodeImageFile(file, image, error)
                            ? SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height,
                                                                 32, image.width * 4, SDL_PIXELFORMAT_RGBA32)
                            : nullptr;
    if (!icon) {
        // An empty `error` means the decoding succeeded and SDL failed to make the surface.
        log("Window: no icon from \"%s\" (%s)", file.c_str(), error.empty() ? SDL_GetError() : error.c_str());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

// The renderer goes first because deleting its GL objects needs the context. Pointers are cleared,
// so a second call or one after a half-finished openWindow() does no harm.
void SdlBackend::closeWindow() {
    renderer_.reset();
    if (context_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

SdlBackend::~SdlBackend() {
    // Controllers are closed while their subsystem is still running.
    for (const auto& gamepad : gamepads_) {
        SDL_GameControllerClose(gamepad.second);
    }
    if (gamepadsStarted_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    closeWindow();
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

// Counts drawable pixels, while getWindowSize() uses screen coordinates. On a high-DPI display an
// 800 x 600 window may have 1600 x 1200 pixels.
Size SdlBackend::getFramePixels() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return Size(static_cast<float>(width), static_cast<float>(height));
}

Size SdlBackend::getWindowSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return Size(static_cast<float>(width), static_cast<float>(height));
}

// With the virtual clock, time stands still except for what advanceClock() adds; otherwise it is
// the seconds since open().
double SdlBackend::now() const {
    return virtualClock_ ? virtualSeconds_ : wallClock();
}

void SdlBackend::advanceClock(double seconds) {
    if (virtualClock_ && seconds > 0.0) {
        virtualSeconds_ += seconds;
    }
}

double SdlBackend::wallClock() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) * counterPeriod_;
}

void SdlBackend::pollEvents(std::vector<PlatformEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // The toggle is consumed here and never reaches the translator.
        if (SdlEventTranslator::isFullscreenToggle(event)) {
            toggleFullscreen();
            continue;
        }
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_MOVED ||
                                              event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
            noteWindowedPlace();
        }
        onGamepadEvent(event);
        // Both sizes are read afresh for each event, since an earlier one in the same loop may
        // have resized the window or toggled fullscreen.
        translator_.translate(event, getWindowSize(), getFramePixels(), out);
    }
}

// Without the subsystem the game plays on with the keyboard and the mouse.
void SdlBackend::startGamepads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log("Gamepad: SDL has no game controllers (%s); playing without", SDL_GetError());
        return;
    }
    gamepadsStarted_ = true;
}

// SDL reports the pads already plugged in as added, too.
void SdlBackend::onGamepadEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // In an added event `which` is a device index, but in a removed event it is the instance
        // id. The map is keyed by instance id so that removal finds the pad.
        SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
        if (!pad) {
            log("Gamepad: pad %d could not be opened (%s)", event.cdevice.which, SDL_GetError());
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (gamepads_.count(id) != 0) {
            SDL_GameControllerClose(pad); // opened twice: SDL counts the references
            return;
        }
        gamepads_[id] = pad;
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        const auto pad = gamepads_.find(event.cdevice.which);
        if (pad != gamepads_.end()) {
            SDL_GameControllerClose(pad->second);
            gamepads_.erase(pad);
        }
    }
}

void SdlBackend::toggleFullscreen() {
    // Fullscreen here is a borderless window at the desktop's resolution, so the display mode does
    // not change; 0 returns to a window.
    const Uint32 wanted = isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, wanted) != 0) {
        log("Window: cannot %s fullscreen (%s)", wanted ? "go" : "leave", SDL_GetError());
    }
}

bool SdlBackend::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlBackend::noteWindowedPlace() {
    // Fullscreen and maximised sizes are the screen's; the window the player made is what is kept.
    if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) != 0) {
        return;
    }
    SDL_GetWindowPosition(window_, &windowedPlace_.x, &windowedPlace_.y);
    SDL_GetWindowSize(window_, &windowedPlace_.width, &windowedPlace_.height);
}

void SdlBackend::present() {
    SDL_GL_SwapWindow(window_);
}

void SdlBackend::waitForEvents(double seconds) {
    // The null event leaves whatever arrived in the queue for the next pollEvents(). A time of 0
    // returns without waiting.
    SDL_WaitEventTimeout(nullptr, toMilliseconds(seconds));
}

void SdlBackend::sleep(double seconds) {
    const int milliseconds = toMilliseconds(seconds);
    if (milliseconds > 0) {
        SDL_Delay(static_cast<Uint32>(milliseconds));
    }
}

} // namespace engine
