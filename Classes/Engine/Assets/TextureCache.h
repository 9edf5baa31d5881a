#pragma once

#include "Engine/Assets/Texture.h"
#include "Engine/Core/Object.h"

#include <string>
#include <unordered_map>

namespace engine {

// Textures by resolved file path, so that an image shared by many sprites (or a sheet and its frames)
// is opened once and uploaded once.
class TextureCache {
public:
    static TextureCache& instance();

    // The cached texture of the file, loading it on first use; null (and a log line) when it cannot be
    // read. Two spellings of one file ("a.png" found through different search paths) share a texture.
    Texture* getTexture(const std::string& path);
    // Drops the cache's references; textures still used by sprites live on until those let go.
    void removeAll();

private:
    std::unordered_map<std::string, Ref<Texture>> textures_;
};

} // namespace engine
