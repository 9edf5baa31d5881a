#include "Engine/Assets/FontCache.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// A size in points at this resolution is the size in 1/72 pixels: fractional pixel sizes for
// SDL2_ttf, whose point sizes are whole.
constexpr unsigned kDotsPerInch = 1;
} // namespace

FontCache::~FontCache() {
    clear();
    if (initialised_) {
        TTF_Quit();
    }
}

TTF_Font* FontCache::get(const std::string& fontFile, float pixelSize) {
    const std::string path = Assets::instance().fullPath(fontFile);
    const long points = std::max(1L, std::lround(pixelSize * 72.0f));
    const auto key = std::make_pair(path, points);
    const auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return found->second;
    }
    if (!initialised_) {
        if (TTF_Init() != 0) {
            log("TextLayout: cannot start the font library: %s", TTF_GetError());
            return nullptr;
        }
        initialised_ = true;
    }
    TTF_Font* font =
        path.empty() ? nullptr
                     : TTF_OpenFontDPI(path.c_str(), static_cast<int>(points), kDotsPerInch, kDotsPerInch);
    if (!font) {
        if (reportedFailures_.insert(fontFile).second) {
            log("TextLayout: cannot open the font \"%s\": %s", fontFile.c_str(),
                path.empty() ? "not found in the search paths" : TTF_GetError());
        }
        return nullptr;
    }
    // Light subpixel hinting keeps advances proportional to the size, so text measured in design
    // points and rendered at a pixel scale lines up with its measurement.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
    fonts_.emplace(key, font);
    return font;
}

void FontCache::clear() {
    for (const auto& entry : fonts_) {
        TTF_CloseFont(entry.second);
    }
    fonts_.clear();
    reportedFailures_.clear();
}

} // namespace engine
