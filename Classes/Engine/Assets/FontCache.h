#pragma once

#include "Engine/Assets/Font.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

// Fonts by file: every label shares one copy of a font file, read once through Assets whatever the
// sizes it is drawn at.
class FontCache {
public:
    // The font resolved through Assets; null when it is missing or unreadable, which is logged once
    // per font file.
    Font* get(const std::string& fontFile);
    void clear();

private:
    std::map<std::string, std::unique_ptr<Font>> fonts_; // by resolved path; null when unreadable
    std::set<std::string> reportedFailures_;
};

} // namespace engine
