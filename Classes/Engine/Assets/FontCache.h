#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Open fonts by file and pixel size: every label of one style shares one FreeType face, and opening a
// font file is paid once. Owns SDL2_ttf's initialisation, which needs no window.
class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    // The font resolved through Assets at `pixelSize` pixels per em; null when it cannot be opened,
    // which is logged once per font file.
    TTF_Font* get(const std::string& fontFile, int pixelSize);
    void clear();

private:
    bool initialised_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> reportedFailures_;
};

} // namespace engine
