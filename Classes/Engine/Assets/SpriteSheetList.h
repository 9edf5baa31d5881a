#pragma once

#include "Engine/Core/Types.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Reads the frame list of a sprite sheet (the property-list XML described in SpriteFrame.h) into
// (name, rectangle in texture pixels) pairs, in file order. Returns false after logging one line per
// fault; entries that could be read are still listed. `source` names the file in log lines.
bool parseSpriteSheetList(const std::string& xml, const std::string& source,
                          std::vector<std::pair<std::string, Rect>>& frames);

// "{{x,y},{w,h}}", white space allowed between the parts.
bool parseFrameRect(const std::string& text, Rect& out);

} // namespace engine
