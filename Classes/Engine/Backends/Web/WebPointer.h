#pragma once

#include "Engine/Runtime/Backend.h"

#include <vector>

namespace engine {

// The page's pointers as the game's one touch. The first finger down is the touch until it lifts;
// other fingers meanwhile are ignored. The mouse's main button counts the same way when no finger
// is down. Positions come in the canvas's CSS pixels (origin top left) and go out in frame pixels.
// Plain rules with no browser in them, so that they are tested on every platform.
class WebPointer {
public:
    // Frame pixels per CSS pixel (the device's pixel ratio, as the canvas is sized).
    void setPixelRatio(double ratio) { ratio_ = ratio > 0.0 ? ratio : 1.0; }

    void fingerDown(long id, double x, double y, std::vector<PlatformEvent>& out);
    void fingerMoved(long id, double x, double y, std::vector<PlatformEvent>& out);
    void fingerUp(long id, double x, double y, std::vector<PlatformEvent>& out);
    // The browser took the finger away (a system gesture, an alert).
    void fingerCancelled(long id, std::vector<PlatformEvent>& out);
    void mouseDown(double x, double y, std::vector<PlatformEvent>& out);
    void mouseMoved(double x, double y, std::vector<PlatformEvent>& out);
    void mouseUp(double x, double y, std::vector<PlatformEvent>& out);
    // The page lost sight of its pointer (hidden, blurred): a touch in progress is cancelled, as
    // its end may never be heard.
    void cancel(std::vector<PlatformEvent>& out);
    bool isDown() const { return source_ != Source::None; }

private:
    enum class Source { None, Finger, Mouse };
    void emit(PlatformEvent::Kind kind, double x, double y, std::vector<PlatformEvent>& out);

    Source source_ = Source::None;
    long finger_ = 0;
    double ratio_ = 1.0;
    ScreenPoint last_;
};

} // namespace engine
