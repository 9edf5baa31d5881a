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

    // The font resolved through Assets at `pixelSize` pixels per em, to 1/72 of a pixel; null when it
    // cannot be opened, which is logged once per font file. Sizes need not be whole: text measured
    // in design points and rendered at a pixel scale of 0.84375 must come out 0.84375 times as wide,
    // not as wide as the nearest whole size would draw it (and be cut off at its measured edge).
    TTF_Font* get(const std::string& fontFile, float pixelSize);
    void clear();

private:
    bool initialised_ = false;
    std::map<std::pair<std::string, long>, TTF_Font*> fonts_; // by path and 1/72 pixels per em
    std::set<std::string> reportedFailures_;
};

} // namespace engine
