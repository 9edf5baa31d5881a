/*
 * Turns textures into GL names on demand: the first resolve of a texture uploads its pixels and
 * stores the name in it, and later calls return that name. The store owns the names it makes, with
 * owners_ recording which texture each belongs to, and deletes them in forget or in its
 * destructor. The GL context must be current whenever a call reaches GL, and init must run before
 * white_ can be handed out.
 */
#include "Engine/Render/GlTextureStore.h"

#include "Engine/Assets/Texture.h"
#include "Engine/Core/Log.h"

#include <cstdint>
#include <vector>

namespace engine {

GlTextureStore::GlTextureStore(const GlFunctions& gl) : gl_(gl) {}

GlTextureStore::~GlTextureStore() {
    // Textures outlive the context at shutdown; they must not hand a dead name back to GL later.
    for (auto& [name, texture] : owners_) {
        texture->setBackendHandle(0);
        gl_.DeleteTextures(1, &name);
    }
    if (white_ != 0) {
        gl_.DeleteTextures(1, &white_);
    }
}

void GlTextureStore::init() {
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = upload(1, 1, white);
}

GLuint GlTextureStore::resolve(Texture* texture) {
    if (!texture) {
        return white_;
    }
    const GLuint known = texture->getBackendHandle();
    // A handle counts only while this store lists it; any other value leads to a fresh upload.
    if (known != 0 && owners_.count(known) != 0) {
        return known;
    }
    if (unusable_.count(texture) != 0) {
        return 0;
    }
    std::vector<uint8_t> rgba;
    // Four bytes per pixel, so 64 x 32 needs 8192. A negative size would wrap to a huge number
    // here, but the sign tests below come first and reject it.
    const size_t expected =
        static_cast<size_t>(texture->getWidth()) * static_cast<size_t>(texture->getHeight()) * 4;
    if (texture->getWidth() <= 0 || texture->getHeight() <= 0 || !texture->loadPixels(rgba) ||
        rgba.size() < expected) {
        log("Render: the texture \"%s\" (%d x %d) has no usable pixels; its sprites are not drawn",
            texture->getPath().empty() ? "<from pixels>" : texture->getPath().c_str(), texture->getWidth(),
            texture->getHeight());
        unusable_.insert(texture);
        return 0;
    }
    const GLuint name = upload(texture->getWidth(), texture->getHeight(), rgba.data());
    texture->setBackendHandle(name);
    texture->dropPixels();
    owners_[name] = texture;
    return name;
}

void GlTextureStore::forget(Texture& texture) {
    // The set holds bare addresses, so a later texture at the same address would otherwise be
    // taken for unusable.
    unusable_.erase(&texture);
    const GLuint name = texture.getBackendHandle();
    auto found = owners_.find(name);
    // A texture that was never uploaded, or whose handle is listed for another texture, stops
    // here, so no other texture loses its name.
    if (name == 0 || found == owners_.end() || found->second != &texture) {
        return;
    }
    gl_.DeleteTextures(1, &name);
    owners_.erase(found);
    texture.setBackendHandle(0);
}

GLuint GlTextureStore::upload(int width, int height, const void* rgba) {
    GLuint name = 0;
    gl_.GenTextures(1, &name);
    // The new texture stays bound on return, so a caller that tracks bindings has to bind its own
    // again.
    gl_.BindTexture(GL_TEXTURE_2D, name);
    // Sprites are drawn scaled by the window's pixels per design point, rarely by a whole number.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // ES 2.0 samples textures of any size only with edge clamping.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return name;
}

} // namespace engine
