/*
 * Creates textures from image files or from memory and hands out their RGBA bytes. A file texture
 * holds just its path, size and format, and loadPixels() decodes the file anew on each call; one
 * made from memory has an empty path_, which is how the two kinds are told apart, and keeps its
 * bytes until dropPixels(). Both factories return autoreleased objects, so a caller that keeps one
 * must hold a reference.
 */
#include "Engine/Assets/Texture.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Assets/ImageHeader.h"
#include "Engine/Core/Log.h"

#include <memory>
#include <utility>

namespace engine {
namespace {

// Never destroyed: textures held by other singletons die during exit, after ordinary statics.
std::function<void(Texture&)>& destroyHook() {
    static auto* hook = new std::function<void(Texture&)>();
    return *hook;
}

} // namespace

Texture* Texture::createFromFile(const std::string& path) {
    const std::string resolved = Assets::instance().fullPath(path);
    if (resolved.empty()) {
        log("Texture: image \"%s\" not found", path.c_str());
        return nullptr;
    }
    int width = 0;
    int height = 0;
    ImageFormat format = ImageFormat::Png;
    if (!readImageSize(resolved, width, height, &format)) {
        log("Texture: \"%s\" is not a PNG or JPEG image", resolved.c_str());
        return nullptr;
    }
    Texture* texture = new Texture();
    texture->path_ = resolved;
    texture->width_ = width;
    texture->height_ = height;
    texture->format_ = format;
    texture->autorelease();
    return texture;
}

Texture* Texture::createFromPixels(int width, int height, std::vector<uint8_t> rgba) {
    // The sides are checked first, since a negative one would turn huge as size_t. Widening before
    // the multiplication keeps large sides from overflowing int; 2 x 3 pixels need 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        log("Texture: %d x %d pixels need %zu bytes of RGBA, got %zu", width, height,
            static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0) * 4,
            rgba.size());
        return nullptr;
    }
    Texture* texture = new Texture();
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    texture->autorelease();
    return texture;
}

Texture::~Texture() {
    // Runs while the texture's own members are still intact, so the hook can read its back-end
    // handle.
    if (destroyHook()) {
        destroyHook()(*this);
    }
}

void Texture::setDestroyHook(std::function<void(Texture&)> hook) {
    destroyHook() = std::move(hook);
}

bool Texture::loadPixels(std::vector<uint8_t>& rgba) const {
    if (path_.empty()) {
        // There is no file to read again, so once dropped these pixels are gone for good.
        if (pixels_.empty()) {
            log("Texture: the pixels of a %d x %d texture were already dropped", width_, height_);
            return false;
        }
        rgba = pixels_;
        return true;
    }
    // Decoded into a local, so that a failure leaves the caller's buffer as it was.
    DecodedImage decoded;
    std::string error;
    if (!decodeImageFile(path_, decoded, error)) {
        log("Texture: cannot decode \"%s\" as %s: %s", path_.c_str(),
            format_ == ImageFormat::Jpeg ? "JPEG" : "PNG", error.c_str());
        return false;
    }
    if (decoded.width != width_ || decoded.height != height_) {
        // The file changed since its size was read; sprites were laid out for the old size.
        log("Texture: \"%s\" decodes to %d x %d, its header said %d x %d", path_.c_str(), decoded.width,
            decoded.height, width_, height_);
        return false;
    }
    rgba = std::move(decoded.rgba);
    return true;
}

void Texture::dropPixels() {
    // clear() alone would keep the capacity allocated.
    pixels_.clear();
    pixels_.shrink_to_fit();
}

} // namespace engine
