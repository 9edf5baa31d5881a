/*
 * Keeps one texture per resolved path, opening the file only when the path is not in the map.
 */
#include "Engine/Assets/TextureCache.h"

#include "Engine/Assets/Assets.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::getTexture(const std::string& path) {
    const std::string resolved = Assets::instance().fullPath(path);
    if (!resolved.empty()) {
        const auto found = textures_.find(resolved);
        if (found != textures_.end()) {
            return found->second.get();
        }
    }
    Texture* texture = Texture::createFromFile(path);
    if (texture) {
        // Failures are not stored, so a missing file is looked up and logged again on each
        // request.
        textures_[texture->getPath()] = texture;
    }
    return texture;
}

void TextureCache::removeAll() {
    textures_.clear();
}

} // namespace engine
