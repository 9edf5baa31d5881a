#pragma once

#include "Engine/Runtime/Backend.h"

#include <SDL.h>

#include <set>
#include <vector>

namespace engine {

// Turns SDL's events into the platform events the runtime understands. The game knows one touch:
// the left mouse button, or the first finger down while no other touch is active. Positions come
// out in drawable pixels, top-left origin, whatever the window's scale on a high-density screen.
// A gamepad's buttons come out as key presses (Key::PadA ...), its left stick as StickMoved, at
// rest inside a small dead zone.
class SdlEventTranslator {
public:
    // `windowSize` is the window in SDL's window coordinates, `framePixels` its drawable size.
    void translate(const SDL_Event& event, const Size& windowSize, const Size& framePixels,
                   std::vector<PlatformEvent>& out);

    bool isInBackground() const { return inBackground_; }
    // F11 or Alt+Enter, pressed (not repeated): the window's own business, not the game's.
    static bool isFullscreenToggle(const SDL_Event& event);

private:
    enum class Pointer { None, Mouse, Finger };

    void translateWindowEvent(const SDL_WindowEvent& event, const Size& framePixels,
                              std::vector<PlatformEvent>& out);
    void touch(PlatformEvent::Kind kind, ScreenPoint pixel, std::vector<PlatformEvent>& out);
    void cancelTouch(std::vector<PlatformEvent>& out);

    void translatePadButton(const SDL_ControllerButtonEvent& event, std::vector<PlatformEvent>& out);
    void translatePadAxis(const SDL_ControllerAxisEvent& event, std::vector<PlatformEvent>& out);
    void emitStick(std::vector<PlatformEvent>& out);
    // A pad pulled out lets go of whatever it held.
    void releasePad(std::vector<PlatformEvent>& out);

    Pointer pointer_ = Pointer::None;
    std::set<Key> padHeld_;
    int stickX_ = 0; // SDL's raw axes, y down
    int stickY_ = 0;
    ScreenPoint stickReported_;
    SDL_FingerID finger_ = 0;
    ScreenPoint lastPixel_;
    bool inBackground_ = false;
};

} // namespace engine
