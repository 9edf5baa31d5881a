#pragma once

namespace engine {

// The keys the platform reports, by what is printed on them, and a gamepad's buttons; a key not
// listed is Unknown.
enum class Key {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    Up,
    Down,
    Left,
    Right,
    Space,
    Enter,
    Escape,
    PageUp,
    PageDown,
    Greater, // ">", however the layout makes it
    // A gamepad's buttons, by their place on a standard pad (SDL's game-controller layout).
    PadA,
    PadB,
    PadX,
    PadY,
    PadLeftShoulder,
    PadRightShoulder,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
};

struct KeyPress {
    Key key = Key::Unknown;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    // The system's own repeat of a key held down.
    bool repeat = false;
};

} // namespace engine
