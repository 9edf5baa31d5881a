#pragma once

#include "Engine/Input/Key.h"

#include <string>

namespace engine {

// A browser's key event as the game's key: `key` and `code` are the KeyboardEvent's own ("a",
// "ArrowUp", ">" / "KeyA", "Numpad3"). Letters go by what they print, whatever the layout; the
// keypad's digits go by their place, with or without Num Lock. Unknown for every other key.
// `pressed` is false for a release: a ">" whose Shift came up first is released as "." and still
// counts as ">", or it would stay held.
Key webKeyOf(const std::string& key, const std::string& code, bool pressed);

} // namespace engine
