/*
 * Feeds SDL events, one per call, through small state machines and appends zero or more platform
 * events to `out`. translate picks the branch by event type and hands window, pad button and pad
 * axis events to their own methods. What is remembered between calls decides what gets through:
 * which pointer owns the single touch, which pad buttons are held, the stick position last sent
 * and whether the window is in the background. Events therefore have to arrive in SDL's order and
 * at the same translator. Keyboard keys are passed on without any such memory.
 */
#include "Engine/Backends/Sdl/SdlEventTranslator.h"

#include <algorithm>

namespace engine {
namespace {

// Scales each axis by drawable pixels per window unit: with a window 540 wide and a frame 1080
// wide, x = 100 becomes 200. A window size of zero falls back to a scale of 1 instead of dividing
// by zero.
ScreenPoint mouseToPixels(int x, int y, const Size& windowSize, const Size& framePixels) {
    const float sx = windowSize.width > 0.0f ? framePixels.width / windowSize.width : 1.0f;
    const float sy = windowSize.height > 0.0f ? framePixels.height / windowSize.height : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

// The two range checks count on Key listing its letters and keypad digits in SDL's order without
// gaps: SDLK_c is 2 past SDLK_a and becomes Key::A + 2. Keypad 0 lies outside SDL's 1 to 9 run and
// ends as Unknown.
Key keyOf(const SDL_Keysym& key, bool pressed) {
    const SDL_Keycode code = key.sym;
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) {
        return static_cast<Key>(static_cast<int>(Key::Keypad1) + (code - SDLK_KP_1));
    }
    switch (code) {
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_PAGEUP:
        return Key::PageUp;
    case SDLK_PAGEDOWN:
        return Key::PageDown;
    case SDLK_GREATER:
        return Key::Greater;
    // Shift + "." on the common layouts. Its release counts whatever Shift does by then, or a ">"
    // whose Shift came up first would stay held.
    case SDLK_PERIOD:
        return !pressed || (key.mod & KMOD_SHIFT) != 0 ? Key::Greater : Key::Unknown;
    default:
        return Key::Unknown;
    }
}

// Buttons not listed, such as Start or the stick clicks, become Unknown, which translatePadButton
// drops.
Key padKeyOf(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return Key::PadA;
    case SDL_CONTROLLER_BUTTON_B:
        return Key::PadB;
    case SDL_CONTROLLER_BUTTON_X:
        return Key::PadX;
    case SDL_CONTROLLER_BUTTON_Y:
        return Key::PadY;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return Key::PadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return Key::PadRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return Key::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return Key::PadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return Key::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return Key::PadRight;
    default:
        return Key::Unknown;
    }
}

// A resting stick seldom reads exactly 0.
constexpr float kStickDeadZone = 0.25f;

// SDL's axis values run from -32768 to 32767, so the lowest one divides to slightly less than -1;
// the clamp brings it back.
float axisOf(int raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

ScreenPoint fingerToPixels(const SDL_TouchFingerEvent& finger, const Size& framePixels) {
    return {finger.x * framePixels.width, finger.y * framePixels.height};
}

} // namespace

void SdlEventTranslator::translate(const SDL_Event& event, const Size& windowSize, const Size& framePixels,
                                   std::vector<PlatformEvent>& out) {
    switch (event.type) {
    case SDL_QUIT:
        out.push_back({PlatformEvent::Kind::Quit, {}, {}});
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // The desktop's usual way out, whatever the game is showing.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_q &&
            (event.key.keysym.mod & KMOD_CTRL) != 0) {
            out.push_back({PlatformEvent::Kind::Quit, {}, {}});
            // Leaves before the key mapping, so this press goes out as Quit alone. The release of
            // Q that follows is still reported as a key.
            break;
        }
        const bool pressed = event.type == SDL_KEYDOWN;
        const Key key = keyOf(event.key.keysym, pressed);
        // Auto-repeats are not filtered out here: they go out as further KeyPressed events with
        // the repeat flag set, and the receiver tells them apart.
        if (key != Key::Unknown) {
            const Uint16 mod = event.key.keysym.mod;
            PlatformEvent keyEvent;
            keyEvent.kind = pressed ? PlatformEvent::Kind::KeyPressed : PlatformEvent::Kind::KeyReleased;
            keyEvent.keyPress = {key, (mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0,
                                 event.key.repeat != 0};
            out.push_back(keyEvent);
        }
        break;
    }
    case SDL_WINDOWEVENT:
        translateWindowEvent(event.window, framePixels, out);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        translatePadButton(event.cbutton, out);
        break;
    case SDL_CONTROLLERAXISMOTION:
        translatePadAxis(event.caxis, out);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        releasePad(out);
        break;
    // SDL also reports finger input as a synthetic mouse; the finger events below carry it already.
    case SDL_MOUSEBUTTONDOWN:
        // Whichever pointer goes down first owns the touch until it is lifted or cancelled; a
        // press by the other kind in the meantime is ignored.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
            pointer_ == Pointer::None) {
            pointer_ = Pointer::Mouse;
            touch(PlatformEvent::Kind::TouchBegan,
                  mouseToPixels(event.button.x, event.button.y, windowSize, framePixels), out);
        }
        break;
    case SDL_MOUSEMOTION:
        // A mouse moving with no button down owns no touch, so hovering sends nothing.
        if (pointer_ == Pointer::Mouse && event.motion.which != SDL_TOUCH_MOUSEID) {
            touch(PlatformEvent::Kind::TouchMoved,
                  mouseToPixels(event.motion.x, event.motion.y, windowSize, framePixels), out);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // After cancelTouch the pointer is None, so a button that comes up late adds no TouchEnded
        // to a touch already cancelled.
        if (event.button.button == SDL_BUTTON_LEFT && pointer_ == Pointer::Mouse &&
            event.button.which != SDL_TOUCH_MOUSEID) {
            pointer_ = Pointer::None;
            touch(PlatformEvent::Kind::TouchEnded,
                  mouseToPixels(event.button.x, event.button.y, windowSize, framePixels), out);
        }
        break;
    case SDL_FINGERDOWN:
        if (pointer_ == Pointer::None) {
            pointer_ = Pointer::Finger;
            // The id keeps the touch with this finger. A second finger still down when the first
            // lifts does not take over; the next touch needs a new finger down.
            finger_ = event.tfinger.fingerId;
            touch(PlatformEvent::Kind::TouchBegan, fingerToPixels(event.tfinger, framePixels), out);
        }
        break;
    case SDL_FINGERMOTION:
        if (pointer_ == Pointer::Finger && event.tfinger.fingerId == finger_) {
            touch(PlatformEvent::Kind::TouchMoved, fingerToPixels(event.tfinger, framePixels), out);
        }
        break;
    case SDL_FINGERUP:
        if (pointer_ == Pointer::Finger && event.tfinger.fingerId == finger_) {
            pointer_ = Pointer::None;
            touch(PlatformEvent::Kind::TouchEnded, fingerToPixels(event.tfinger, framePixels), out);
        }
        break;
    default:
        break;
    }
}

// Repeats are refused, or holding F11 would flip the window back and forth. translate does not ask
// this method: given Alt+Enter it still reports Key::Enter, so a caller that wants the key kept
// from the game has to test here first.
bool SdlEventTranslator::isFullscreenToggle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) {
        return false;
    }
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    return key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER));
}

void SdlEventTranslator::translateWindowEvent(const SDL_WindowEvent& event, const Size& framePixels,
                                              std::vector<PlatformEvent>& out) {
    switch (event.event) {
    // SDL sends this for changes made by the program as well as by the user, while its RESIZED
    // event covers only those from outside.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        out.push_back({PlatformEvent::Kind::FrameResized, {}, framePixels});
        break;
    // A minimised window is usually hidden as well (and shown again when restored): the pair must
    // reach the runtime once each way.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        if (!inBackground_) {
            // The cancel goes into `out` first, so the touch is over before the runtime hears of
            // the background.
            cancelTouch(out);
            inBackground_ = true;
            out.push_back({PlatformEvent::Kind::EnterBackground, {}, {}});
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    // A minimised window can come back straight to maximised. For a window that was visible all
    // along, the flag below keeps this silent.
    case SDL_WINDOWEVENT_MAXIMIZED:
        if (inBackground_) {
            inBackground_ = false;
            out.push_back({PlatformEvent::Kind::EnterForeground, {}, {}});
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The button may come up over another window, and then we never hear of it.
        cancelTouch(out);
        break;
    default:
        break;
    }
}

void SdlEventTranslator::translatePadButton(const SDL_ControllerButtonEvent& event,
                                            std::vector<PlatformEvent>& out) {
    const Key key = padKeyOf(event.button);
    if (key == Key::Unknown) {
        return;
    }
    const bool pressed = event.type == SDL_CONTROLLERBUTTONDOWN;
    // insert reports false for a key already held, and erase gives 0 for one that is not. With two
    // pads holding A, the first press and the first release are sent and the second of each is
    // dropped, so the key counts as up once either pad lets go.
    if (pressed ? !padHeld_.insert(key).second : padHeld_.erase(key) == 0) {
        return; // a second pad's press of a held button, or a release never pressed
    }
    PlatformEvent keyEvent;
    keyEvent.kind = pressed ? PlatformEvent::Kind::KeyPressed : PlatformEvent::Kind::KeyReleased;
    keyEvent.keyPress.key = key;
    out.push_back(keyEvent);
}

// Each SDL event carries one axis, so the other keeps its last raw value and both are judged
// together in emitStick. The right stick and the triggers are ignored.
void SdlEventTranslator::translatePadAxis(const SDL_ControllerAxisEvent& event,
                                          std::vector<PlatformEvent>& out) {
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        stickX_ = event.value;
    } else if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        stickY_ = event.value;
    } else {
        return;
    }
    emitStick(out);
}

// Negating y makes up positive. The dead zone is a circle, tested on squared lengths against
// 0.0625: (0.2, 0.1) gives 0.05 and counts as rest, while (0.2, 0.2) gives 0.08 and passes, though
// neither axis reaches 0.25 alone.
void SdlEventTranslator::emitStick(std::vector<PlatformEvent>& out) {
    ScreenPoint stick(axisOf(stickX_), -axisOf(stickY_));
    if (stick.x * stick.x + stick.y * stick.y < kStickDeadZone * kStickDeadZone) {
        stick = ScreenPoint();
    }
    // Only changes are sent: a stick trembling inside the dead zone yields one event on the way in
    // and then silence.
    if (stick.x == stickReported_.x && stick.y == stickReported_.y) {
        return;
    }
    stickReported_ = stick;
    PlatformEvent event;
    event.kind = PlatformEvent::Kind::StickMoved;
    event.stick = stick;
    out.push_back(event);
}

// padHeld_ does not record which pad holds a key, so any pad's removal releases them all. A button
// release that SDL delivers afterwards finds the set empty and is dropped. Zeroing the raw axes
// lets emitStick report rest, unless that was the last position sent.
void SdlEventTranslator::releasePad(std::vector<PlatformEvent>& out) {
    for (const Key key : padHeld_) {
        PlatformEvent event;
        event.kind = PlatformEvent::Kind::KeyReleased;
        event.keyPress.key = key;
        out.push_back(event);
    }
    padHeld_.clear();
    stickX_ = 0;
    stickY_ = 0;
    emitStick(out);
}

// Keeps the position for cancelTouch, because the window events that cause a cancel carry none.
void SdlEventTranslator::touch(PlatformEvent::Kind kind, ScreenPoint pixel, std::vector<PlatformEvent>& out) {
    lastPixel_ = pixel;
    out.push_back({kind, pixel, {}});
}

// Harmless to call twice: when minimising also takes the focus away, the second call finds no
// pointer and sends nothing.
void SdlEventTranslator::cancelTouch(std::vector<PlatformEvent>& out) {
    if (pointer_ != Pointer::None) {
        pointer_ = Pointer::None;
        out.push_back({PlatformEvent::Kind::TouchCancelled, lastPixel_, {}});
    }
}

} // namespace engine
