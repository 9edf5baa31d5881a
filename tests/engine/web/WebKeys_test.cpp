#include "Engine/Backends/Web/WebKeys.h"

#include <gtest/gtest.h>

namespace {

using engine::Key;

TEST(WebKeys, TheBrowsersKeysAreTheDesktopsKeys) {
    struct Case {
        const char* key;
        const char* code;
        bool pressed;
        Key expected;
    };
    const Case kCases[] = {
        {"a", "KeyA", true, Key::A},
        {"Z", "KeyZ", true, Key::Z},                 // with Shift
        {"q", "KeyA", true, Key::Q},                 // an AZERTY layout: what is printed counts
        {"3", "Numpad3", true, Key::Keypad3},        // Num Lock on
        {"PageDown", "Numpad3", true, Key::Keypad3}, // and off
        {"9", "Digit9", true, Key::Unknown},         // the row of digits is no keypad
        {"0", "Numpad0", true, Key::Unknown},
        {"ArrowUp", "ArrowUp", true, Key::Up},
        {"ArrowDown", "ArrowDown", true, Key::Down},
        {"ArrowLeft", "ArrowLeft", true, Key::Left},
        {"ArrowRight", "ArrowRight", false, Key::Right},
        {" ", "Space", true, Key::Space},
        {"Enter", "NumpadEnter", true, Key::Enter},
        {"Escape", "Escape", true, Key::Escape},
        {"PageUp", "PageUp", true, Key::PageUp},
        {"PageDown", "PageDown", true, Key::PageDown},
        {">", "Period", true, Key::Greater},
        {".", "Period", true, Key::Unknown},  // "." alone is no ">"...
        {".", "Period", false, Key::Greater}, // ...but the release of a ">" whose Shift came up first is
        {"Shift", "ShiftLeft", true, Key::Unknown},
        {"F5", "F5", true, Key::Unknown},
        {"", "", true, Key::Unknown},
        {"é", "Digit2", true, Key::Unknown},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(engine::webKeyOf(c.key, c.code, c.pressed), c.expected) << c.key << " " << c.code;
    }
}

} // namespace
