#pragma once

#include "Engine/Core/Types.h"
#include "Engine/Input/Key.h"

#include <string>
#include <vector>

namespace engine {

class Renderer;

// What the platform reports between two frames. Touch positions are in window pixels with the
// origin at the top left (as windowing systems give them); the runtime converts them to design
// points through the view policy.
struct PlatformEvent {
    enum class Kind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        FrameResized, // `size` holds the new drawable size in pixels
        EnterBackground,
        EnterForeground,
        Quit,
        KeyPressed, // `keyPress` says which
        KeyReleased,
        StickMoved, // `stick` holds the left stick: x right, y up, each from -1 to 1
    };
    Kind kind = Kind::Quit;
    ScreenPoint pixel;
    Size size;
    KeyPress keyPress = {};
    ScreenPoint stick = ScreenPoint();
};

// Everything platform-specific sits behind this interface: the window and its GL context, input,
// the clock and the renderer. The runtime calls it; it never calls game code. Back ends: headless
// (no window, virtual clock, null renderer), SDL2 desktop, later a browser.
class Backend {
public:
    virtual ~Backend() = default;

    // Drawable size in pixels.
    virtual Size getFramePixels() const = 0;
    // Seconds since an arbitrary start, with sub-second precision.
    virtual double now() const = 0;
    // The runtime stepped a frame of `seconds` (Runtime::step). A back end on a virtual clock moves
    // it on by that much; one on the wall clock has nothing to do.
    virtual void advanceClock(double /*seconds*/) {}
    // Moves every event that arrived since the last call into `out`.
    virtual void pollEvents(std::vector<PlatformEvent>& out) = 0;
    virtual Renderer& getRenderer() = 0;
    // Shows the frame just drawn.
    virtual void present() = 0;
    virtual bool isHeadless() const = 0;
};

} // namespace engine
