/*
 * Turns one browser key event into a Key, trying the physical keypad place first, then the single
 * printed character, then a table of named keys.
 */
#include "Engine/Backends/Web/WebKeys.h"

#include <utility>

namespace engine {

Key webKeyOf(const std::string& key, const std::string& code, bool pressed) {
    // Comes before any look at `key`, which without Num Lock can be a name such as "ArrowUp" that
    // the table would match. Keypad1 and the eight after it must stay consecutive in Key:
    // "Numpad3" gives Keypad1 + 2.
    if (code.size() == 7 && code.compare(0, 6, "Numpad") == 0 && code[6] >= '1' && code[6] <= '9') {
        return static_cast<Key>(static_cast<int>(Key::Keypad1) + (code[6] - '1'));
    }
    if (key.size() == 1) {
        const char c = key[0];
        // Key::A onwards must follow the alphabet without gaps.
        if (c >= 'a' && c <= 'z') {
            return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
        }
        if (c >= 'A' && c <= 'Z') {
            return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        }
        if (c == ' ') {
            return Key::Space;
        }
        if (c == '>' || (c == '.' && !pressed)) {
            return Key::Greater;
        }
        return Key::Unknown;
    }
    static const std::pair<const char*, Key> kNamed[] = {
        {"ArrowUp", Key::Up},       {"ArrowDown", Key::Down},    {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right}, {"Enter", Key::Enter},       {"Escape", Key::Escape},
        {"PageUp", Key::PageUp},    {"PageDown", Key::PageDown},
    };
    for (const auto& [name, named] : kNamed) {
        if (key == name) {
            return named;
        }
    }
    return Key::Unknown;
}

} // namespace engine
