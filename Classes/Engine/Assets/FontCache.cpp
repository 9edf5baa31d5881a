#include "Engine/Assets/FontCache.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"

#include <SDL_ttf.h>

namespace engine {

FontCache::~FontCache() {
    clear();
    if (initialised_) {
        TTF_Quit();
    }
}

TTF_Font* FontCache::get(const std::string& fontFile, int pixelSize) {
    const std::string path = Assets::instance().fullPath(fontFile);
    const auto key = std::make_pair(path, pixelSize);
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
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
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
