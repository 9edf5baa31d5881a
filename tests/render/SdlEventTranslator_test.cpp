/*
 * Feeds hand-built SDL events to SdlEventTranslator and compares the platform events it appends to
 * a vector, with no window opened. Small builders zero an SDL_Event and fill in only the fields a
 * case needs, and most tests run a table of such cases. The translator remembers what is held
 * between calls (a touch, keys, pad buttons, the stick) and whether the window is in the
 * background. The order of events within a case therefore matters, and unrelated cases start with
 * a new translator.
 */
#include "Engine/Backends/Sdl/SdlEventTranslator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {
namespace {

using Kind = PlatformEvent::Kind;

// A 270 × 480 window whose drawable is twice as dense (a high-density screen).
const Size kWindow(270, 480);
// Different from kWindow on purpose: a mouse at (10, 20) has to come out at (20, 40), which equal
// sizes could not show.
const Size kPixels(540, 960);

// The default 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks the mouse events SDL makes
// up from a finger.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}
SDL_Event mouseDown(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    return mouseButton(SDL_MOUSEBUTTONDOWN, button, x, y);
}
SDL_Event mouseUp(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    return mouseButton(SDL_MOUSEBUTTONUP, button, x, y);
}
SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}
// SDL gives finger positions as fractions of the window, not as points: (0.5, 0.25) on a 540 × 960
// drawable is pixel (270, 240).
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
// The repeat flag stays 0, a first press. Tests set it for a held key, or change the type to
// SDL_KEYUP to make the matching release.
SDL_Event keyDown(SDL_Keycode key, Uint16 modifiers) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = modifiers;
    return e;
}
SDL_Event quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

// The position defaults to zero and is compared for every kind, so a row such as {Kind::Quit} also
// demands that the event carries pixel (0, 0).
struct Expected {
    Kind kind;
    float x = 0.0f;
    float y = 0.0f;
};

// Without a default label, a compiler can warn here when a new kind has no name yet.
const char* name(Kind kind) {
    switch (kind) {
    case Kind::TouchBegan:
        return "began";
    case Kind::TouchMoved:
        return "moved";
    case Kind::TouchEnded:
        return "ended";
    case Kind::TouchCancelled:
        return "cancelled";
    case Kind::FrameResized:
        return "resized";
    case Kind::EnterBackground:
        return "background";
    case Kind::EnterForeground:
        return "foreground";
    case Kind::Quit:
        return "quit";
    case Kind::KeyPressed:
        return "key pressed";
    case Kind::KeyReleased:
        return "key released";
    case Kind::StickMoved:
        return "stick moved";
    }
    return "?";
}

// Gives failure messages the whole sequence, since one missing or extra event shifts all that
// follow. Only kind and pixel are printed, not keys, stick or size.
std::string describe(const std::vector<PlatformEvent>& events) {
    std::string text;
    for (const PlatformEvent& e : events) {
        text += std::string(name(e.kind)) + "(" + std::to_string(e.pixel.x) + "," +
                std::to_string(e.pixel.y) + ") ";
    }
    return text;
}

TEST(SdlEventTranslator, TurnsMouseAndFingersIntoOneTouchAndWindowChangesIntoLifecycleEvents) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> input;
        std::vector<Expected> output;
    };
    // Inputs in a row go through one translator in order. A cancelled touch is reported at its
    // last known place: pressed at (5, 5) and moved to (6, 6), it is cancelled at pixel (12, 12),
    // and the later move to (7, 7) adds nothing because no touch is held any more. When the window
    // goes away, the cancel comes before EnterBackground.
    const Case cases[] = {
        {"left button drag, in drawable pixels",
         {mouseDown(10, 20), mouseMove(15, 25), mouseUp(20, 30)},
         {{Kind::TouchBegan, 20, 40}, {Kind::TouchMoved, 30, 50}, {Kind::TouchEnded, 40, 60}}},
        {"motion without a button is no touch", {mouseMove(5, 5)}, {}},
        {"other buttons are no touch",
         {mouseDown(1, 1, SDL_BUTTON_RIGHT), mouseUp(1, 1, SDL_BUTTON_RIGHT)},
         {}},
        {"SDL's mouse copy of a finger is not a second touch",
         {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID),
          mouseMove(2, 2, SDL_TOUCH_MOUSEID)},
         {}},
        {"first finger, normalised to the drawable",
         {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
          finger(SDL_FINGERUP, 7, 1.0f, 1.0f)},
         {{Kind::TouchBegan, 270, 240}, {Kind::TouchMoved, 270, 480}, {Kind::TouchEnded, 540, 960}}},
        {"a second finger is ignored",
         {finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f),
          finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f), finger(SDL_FINGERUP, 2, 0.8f, 0.8f),
          finger(SDL_FINGERUP, 1, 0.1f, 0.1f)},
         {{Kind::TouchBegan, 54, 96}, {Kind::TouchEnded, 54, 96}}},
        {"a finger while the mouse is down is ignored",
         {mouseDown(1, 1), finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), mouseUp(1, 1)},
         {{Kind::TouchBegan, 2, 2}, {Kind::TouchEnded, 2, 2}}},
        {"minimised and hidden is one trip to the background, restored and shown one back",
         {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_SHOWN),
          window(SDL_WINDOWEVENT_RESTORED)},
         {{Kind::EnterBackground}, {Kind::EnterForeground}}},
        {"shown at start-up is no return from the background", {window(SDL_WINDOWEVENT_SHOWN)}, {}},
        {"a touch held while the window goes away is cancelled",
         {mouseDown(5, 5), window(SDL_WINDOWEVENT_MINIMIZED), mouseUp(5, 5)},
         {{Kind::TouchBegan, 10, 10}, {Kind::TouchCancelled, 10, 10}, {Kind::EnterBackground}}},
        {"losing the focus cancels a held touch",
         {mouseDown(5, 5), mouseMove(6, 6), window(SDL_WINDOWEVENT_FOCUS_LOST), mouseMove(7, 7)},
         {{Kind::TouchBegan, 10, 10}, {Kind::TouchMoved, 12, 12}, {Kind::TouchCancelled, 12, 12}}},
        {"resize and quit",
         {window(SDL_WINDOWEVENT_SIZE_CHANGED), quit()},
         {{Kind::FrameResized}, {Kind::Quit}}},
        {"Ctrl+Q with either Ctrl quits; Q alone is a key",
         {keyDown(SDLK_q, KMOD_NONE), keyDown(SDLK_q, KMOD_LCTRL), keyDown(SDLK_q, KMOD_RCTRL | KMOD_SHIFT)},
         {{Kind::KeyPressed}, {Kind::Quit}, {Kind::Quit}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each case, because some rows end with something still down, such as the finger
        // that is never lifted while the mouse is pressed.
        SdlEventTranslator translator;
        std::vector<PlatformEvent> out;
        for (const SDL_Event& e : c.input) {
            translator.translate(e, kWindow, kPixels, out);
        }
        // Has to stop the test on a mismatch: the loop below indexes the expected list by the
        // length of the actual one.
        ASSERT_EQ(out.size(), c.output.size()) << describe(out);
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].kind, c.output[i].kind) << describe(out);
            EXPECT_FLOAT_EQ(out[i].pixel.x, c.output[i].x) << describe(out);
            EXPECT_FLOAT_EQ(out[i].pixel.y, c.output[i].y) << describe(out);
        }
    }
}

TEST(SdlEventTranslator, F11AndAltEnterToggleFullscreenOncePerPress) {
    struct Case {
        SDL_Keycode key;
        Uint16 modifiers;
        bool repeat;
        bool toggles;
    };
    // Either Alt works with either Enter, but Alt alone with another key does not. A repeat is
    // refused, as holding F11 would otherwise flip the window back and forth.
    const Case cases[] = {
        {SDLK_F11, KMOD_NONE, false, true},      {SDLK_RETURN, KMOD_LALT, false, true},
        {SDLK_KP_ENTER, KMOD_RALT, false, true}, {SDLK_RETURN, KMOD_NONE, false, false},
        {SDLK_F11, KMOD_NONE, true, false},      {SDLK_F10, KMOD_NONE, false, false},
        {SDLK_a, KMOD_LALT, false, false},
    };
    for (const Case& c : cases) {
        SDL_Event e = keyDown(c.key, c.modifiers);
        e.key.repeat = c.repeat ? 1 : 0;
        EXPECT_EQ(SdlEventTranslator::isFullscreenToggle(e), c.toggles) << SDL_GetKeyName(c.key);
    }
    // If the release counted too, one tap of F11 would toggle twice and end where it began.
    SDL_Event released = keyDown(SDLK_F11, KMOD_NONE);
    released.type = SDL_KEYUP;
    EXPECT_FALSE(SdlEventTranslator::isFullscreenToggle(released));
}

TEST(SdlEventTranslator, KeysArriveByWhatIsPrintedOnThem) {
    struct Case {
        SDL_Keycode code;
        Uint16 modifiers;
        Key key;
    };
    // Keypad digits have keys of their own, while both Enters arrive as one. Greater is reached in
    // two ways: directly, where SDL reports that symbol, or as a period with Shift. In the last
    // row Ctrl and right Alt are set together, and S still arrives with both flags.
    const Case cases[] = {
        {SDLK_a, KMOD_NONE, Key::A},
        {SDLK_z, KMOD_NONE, Key::Z},
        {SDLK_KP_1, KMOD_NONE, Key::Keypad1},
        {SDLK_KP_9, KMOD_NONE, Key::Keypad9},
        {SDLK_UP, KMOD_NONE, Key::Up},
        {SDLK_RETURN, KMOD_NONE, Key::Enter},
        {SDLK_KP_ENTER, KMOD_NONE, Key::Enter},
        {SDLK_ESCAPE, KMOD_NONE, Key::Escape},
        {SDLK_PAGEDOWN, KMOD_NONE, Key::PageDown},
        {SDLK_GREATER, KMOD_NONE, Key::Greater},
        {SDLK_PERIOD, KMOD_LSHIFT, Key::Greater},
        {SDLK_s, KMOD_LCTRL | KMOD_RALT, Key::S},
    };
    for (const Case& c : cases) {
        SdlEventTranslator translator;
        std::vector<PlatformEvent> out;
        SDL_Event up = keyDown(c.code, c.modifiers);
        up.type = SDL_KEYUP;
        translator.translate(keyDown(c.code, c.modifiers), kWindow, kPixels, out);
        translator.translate(up, kWindow, kPixels, out);
        ASSERT_EQ(out.size(), 2u) << SDL_GetKeyName(c.code);
        EXPECT_EQ(out[0].kind, Kind::KeyPressed);
        EXPECT_EQ(out[0].keyPress.key, c.key) << SDL_GetKeyName(c.code);
        // The KMOD masks cover the left and right key together, so the expected flag is the same
        // whichever side is held.
        EXPECT_EQ(out[0].keyPress.shift, (c.modifiers & KMOD_SHIFT) != 0);
        EXPECT_EQ(out[0].keyPress.ctrl, (c.modifiers & KMOD_CTRL) != 0);
        EXPECT_EQ(out[0].keyPress.alt, (c.modifiers & KMOD_ALT) != 0);
        EXPECT_EQ(out[1].kind, Kind::KeyReleased);
        EXPECT_EQ(out[1].keyPress.key, c.key);
    }
    // Three presses go in and one event comes out. The held W is passed on with its repeat flag,
    // even though no first press came before it; the period without Shift and F5 produce nothing.
    SdlEventTranslator translator;
    std::vector<PlatformEvent> out;
    SDL_Event held = keyDown(SDLK_w, KMOD_NONE);
    held.key.repeat = 1;
    translator.translate(held, kWindow, kPixels, out);
    translator.translate(keyDown(SDLK_PERIOD, KMOD_NONE), kWindow, kPixels, out);
    translator.translate(keyDown(SDLK_F5, KMOD_NONE), kWindow, kPixels, out);
    ASSERT_EQ(out.size(), 1u) << "keys the game has no name for are not reported";
    EXPECT_TRUE(out[0].keyPress.repeat);

    // Shift let go before the key: the ">" still comes up.
    out.clear();
    // This release carries no Shift, and a plain period has no key, so the modifiers of the
    // release alone cannot lead to Greater. The translator has to go by what it reported for the
    // press, or the ">" would stay down.
    SDL_Event released = keyDown(SDLK_PERIOD, KMOD_NONE);
    released.type = SDL_KEYUP;
    translator.translate(keyDown(SDLK_PERIOD, KMOD_LSHIFT), kWindow, kPixels, out);
    translator.translate(released, kWindow, kPixels, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].kind, Kind::KeyReleased);
    EXPECT_EQ(out[1].keyPress.key, Key::Greater);
}

TEST(SdlEventTranslator, ResizeReportsTheDrawableSize) {
    SdlEventTranslator translator;
    std::vector<PlatformEvent> out;
    // The two sizes differ so that the check below can tell which one was reported.
    translator.translate(window(SDL_WINDOWEVENT_SIZE_CHANGED), Size(600, 800), Size(1200, 1600), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].size, Size(1200, 1600));
}

// The device field stays 0, so nothing in these events tells one pad from another.
SDL_Event padButton(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    return e;
}

// The value is SDL's raw range, -32768 to 32767, with negative Y pointing up.
SDL_Event padAxis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

TEST(SdlEventTranslator, PadButtonsArriveAsKeysAndTheLeftStickUpIsPositive) {
    SdlEventTranslator translator;
    std::vector<PlatformEvent> out;
    // Five events give three. The second press of A is dropped because A is already down, one
    // release then lets it go, and the guide button has no key.
    translator.translate(padButton(SDL_CONTROLLER_BUTTON_A, true), kWindow, kPixels, out);
    translator.translate(padButton(SDL_CONTROLLER_BUTTON_A, true), kWindow, kPixels, out); // a second pad's
    translator.translate(padButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true), kWindow, kPixels, out);
    translator.translate(padButton(SDL_CONTROLLER_BUTTON_A, false), kWindow, kPixels, out);
    translator.translate(padButton(SDL_CONTROLLER_BUTTON_GUIDE, true), kWindow, kPixels, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, Kind::KeyPressed);
    EXPECT_EQ(out[0].keyPress.key, Key::PadA);
    EXPECT_EQ(out[1].keyPress.key, Key::PadLeftShoulder);
    EXPECT_EQ(out[2].kind, Kind::KeyReleased);
    EXPECT_EQ(out[2].keyPress.key, Key::PadA);

    out.clear();
    // 3000 of 32767 is about 0.09, too little to report on its own.
    translator.translate(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000), kWindow, kPixels, out);
    EXPECT_TRUE(out.empty()) << "inside the dead zone the stick is at rest";
    // The earlier X was kept although it was not reported, and comes out unchanged beside the new
    // Y, so the dead zone is not applied to each axis separately. Y changes sign, and -32768 /
    // 32767 is slightly beyond -1, so it is limited to exactly 1.
    translator.translate(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768), kWindow, kPixels, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, Kind::StickMoved);
    EXPECT_NEAR(out[0].stick.x, 3000.0f / 32767.0f, 1e-5f);
    EXPECT_EQ(out[0].stick.y, 1.0f) << "pushed away, kept to the end";
    translator.translate(padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 20000), kWindow, kPixels, out);
    EXPECT_EQ(out.size(), 1u) << "the right stick is not read";
}

TEST(SdlEventTranslator, APadPulledOutLetsGoOfItsButtonsAndItsStick) {
    SdlEventTranslator translator;
    std::vector<PlatformEvent> out;
    translator.translate(padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true), kWindow, kPixels, out);
    translator.translate(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 30000), kWindow, kPixels, out);
    // Drops the press and the stick movement, leaving only what the removal causes.
    out.clear();
    // Only the type is filled in: the event names no buttons, so the releases come from what the
    // translator remembers. Without them the game would go on seeing Up held and the stick pushed.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    translator.translate(removed, kWindow, kPixels, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, Kind::KeyReleased);
    EXPECT_EQ(out[0].keyPress.key, Key::PadUp);
    EXPECT_EQ(out[1].kind, Kind::StickMoved);
    EXPECT_EQ(out[1].stick, ScreenPoint());
    // The first removal also has to clear that memory, or the same key would be released twice.
    out.clear();
    translator.translate(removed, kWindow, kPixels, out);
    EXPECT_TRUE(out.empty()) << "a second pad pulled out has nothing left to let go";
}

} // namespace
} // namespace engine::test
