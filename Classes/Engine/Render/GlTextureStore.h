#pragma once

#include "Engine/Render/GlFunctions.h"

#include <unordered_map>
#include <unordered_set>

namespace engine {

class Texture;

// Uploads textures on first use and keeps their GL names until the texture is forgotten.
class GlTextureStore {
public:
    explicit GlTextureStore(const GlFunctions& gl);
    ~GlTextureStore();
    GlTextureStore(const GlTextureStore&) = delete;
    GlTextureStore& operator=(const GlTextureStore&) = delete;

    // Makes the 1 × 1 white texture that untextured quads sample.
    void init();

    // The GL texture to draw `texture` with: the white texel for null, 0 when its pixels cannot be
    // had (logged once per texture; such quads are not drawn).
    GLuint resolve(Texture* texture);
    void forget(Texture& texture);

    size_t uploadedCount() const { return owners_.size(); }

private:
    GLuint upload(int width, int height, const void* rgba);

    const GlFunctions& gl_;
    GLuint white_ = 0;
    std::unordered_map<GLuint, Texture*> owners_;
    std::unordered_set<const Texture*> unusable_;
};

} // namespace engine
