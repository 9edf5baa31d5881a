#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// One stored setting. Numbers keep the kind they were written with; any other JSON value (left by a
// hand edit or a later version of the game) is kept as its JSON text so that rewriting the file does
// not lose it.
struct StoredSetting {
    enum class Kind { Integer, Float, OtherJson };
    Kind kind = Kind::Integer;
    int integer = 0;
    float real = 0.0f;
    std::string json;
};

// Ordered, so that the file is written the same way every time.
using StoredSettings = std::map<std::string, StoredSetting>;

// Reads a settings object. Every member read before a fault is put in `out`, so a truncated or damaged
// file still gives what it can. Returns false with a description of the fault in `error`.
bool parseSettingsJson(std::string_view text, StoredSettings& out, std::string& error);

std::string writeSettingsJson(const StoredSettings& settings);

} // namespace engine
