/*
 * Keeps sprite frames by name and fills the map from sprite sheets. Loading a sheet reads its
 * list, fetches the texture, parses the rectangles and adds those that lie inside the texture.
 * Sheets that loaded without fault are remembered, and asking for one again returns at once. All
 * sheets share one set of names, so a later frame replaces an earlier one of the same name.
 */
#include "Engine/Assets/SpriteFrame.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/SpriteSheetList.h"
#include "Engine/Assets/TextureCache.h"
#include "Engine/Core/Log.h"

#include <algorithm>

namespace engine {
namespace {

// Touching the edge is allowed: in a texture 64 wide, x 32 with width 32 fits, but x 33 does not.
// Empty rectangles are refused.
bool liesInside(const Rect& rect, const Texture& texture) {
    return rect.size.width > 0.0f && rect.size.height > 0.0f && rect.minX() >= 0.0f && rect.minY() >= 0.0f &&
           rect.maxX() <= static_cast<float>(texture.getWidth()) &&
           rect.maxY() <= static_cast<float>(texture.getHeight());
}

} // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath) {
    // The newline keeps the two paths apart, so that different pairs such as "a" + "bc" and "ab" +
    // "c" do not share a key.
    const std::string sheetKey = plistPath + "\n" + texturePath;
    if (loadedSheets_.count(sheetKey) != 0) {
        return true;
    }
    const std::string xml = Assets::instance().readText(plistPath);
    if (xml.empty()) {
        log("SpriteFrameCache: frame list \"%s\" is missing or empty", plistPath.c_str());
        return false;
    }
    Texture* texture = TextureCache::instance().getTexture(texturePath);
    if (!texture) {
        log("SpriteFrameCache: the sheet \"%s\" has no texture \"%s\"", plistPath.c_str(),
            texturePath.c_str());
        return false;
    }
    std::vector<std::pair<std::string, Rect>> frames;
    // Even when this is false, the entries that could be read are in the list and are added below.
    bool complete = parseSpriteSheetList(xml, plistPath, frames);
    for (const auto& [name, rect] : frames) {
        if (!liesInside(rect, *texture)) {
            log("SpriteFrameCache: frame \"%s\" of \"%s\" ({{%g,%g},{%g,%g}}) is outside its %d x %d texture",
                name.c_str(), plistPath.c_str(), rect.origin.x, rect.origin.y, rect.size.width,
                rect.size.height, texture->getWidth(), texture->getHeight());
            complete = false;
            continue;
        }
        addSpriteFrame(SpriteFrame::create(texture, rect), name);
    }
    // A faulty sheet is read again next time, so that a fixed file is picked up and the fault is seen.
    if (complete) {
        loadedSheets_[sheetKey] = true;
    }
    return complete;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        logAssert("SpriteFrameCache::addSpriteFrame", "no frame for \"%s\"", name.c_str());
        return;
    }
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

std::vector<std::string> SpriteFrameCache::getSpriteFrameNames() const {
    std::vector<std::string> names;
    names.reserve(frames_.size());
    for (const auto& entry : frames_) {
        names.push_back(entry.first);
    }
    // The map has no fixed order; sorting makes the result the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    // Must go together with the frames: a sheet still marked as loaded would report success
    // without bringing its frames back.
    loadedSheets_.clear();
}

} // namespace engine
