/*
 * Opens each resolved font path at most once until clear(), and shares the result between callers.
 * The cache owns the fonts, so pointers from get() dangle after clear().
 */
#include "Engine/Assets/FontCache.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"

namespace engine {

Font* FontCache::get(const std::string& fontFile) {
    const std::string path = Assets::instance().fullPath(fontFile);
    std::string error = "not found in the search paths";
    if (!path.empty()) {
        const auto found = fonts_.find(path);
        if (found != fonts_.end()) {
            // Null for a file that failed earlier, which returns here without reaching the log
            // below.
            return found->second.get();
        }
        std::vector<uint8_t> bytes = Assets::instance().readBytes(path);
        error = bytes.empty() ? "the file is empty or unreadable" : std::string();
        std::unique_ptr<Font> font = bytes.empty() ? nullptr : Font::fromBytes(std::move(bytes), error);
        // An unreadable file is remembered too, so that it is not read again for every label.
        Font* opened = fonts_.emplace(path, std::move(font)).first->second.get();
        if (opened) {
            return opened;
        }
    }
    // A name that didn't resolve is kept only in this set, so later calls search for it again but
    // log nothing more.
    if (reportedFailures_.insert(fontFile).second) {
        log("TextLayout: cannot open the font \"%s\": %s", fontFile.c_str(), error.c_str());
    }
    return nullptr;
}

void FontCache::clear() {
    fonts_.clear();
    reportedFailures_.clear();
}

} // namespace engine
