#include "Engine/Assets/Texture.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/ImageHeader.h"
#include "Engine/Core/Log.h"

#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <utility>

namespace engine {
namespace {

// Never destroyed: textures held by other singletons die during exit, after ordinary statics.
std::function<void(Texture&)>& destroyHook() {
    static auto* hook = new std::function<void(Texture&)>();
    return *hook;
}

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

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
    if (destroyHook()) {
        destroyHook()(*this);
    }
}

void Texture::setDestroyHook(std::function<void(Texture&)> hook) {
    destroyHook() = std::move(hook);
}

bool Texture::loadPixels(std::vector<uint8_t>& rgba) const {
    if (path_.empty()) {
        if (pixels_.empty()) {
            log("Texture: the pixels of a %d x %d texture were already dropped", width_, height_);
            return false;
        }
        rgba = pixels_;
        return true;
    }
    // Decoded by the loader of the format its header named: left to guess, SDL_image hands a damaged
    // file to whichever of its many loaders claims it (an SVG inside a "JPEG" leaks in its parser).
    SDL_RWops* file = SDL_RWFromFile(path_.c_str(), "rb");
    Surface decoded(!file                          ? nullptr
                    : format_ == ImageFormat::Jpeg ? IMG_LoadJPG_RW(file)
                                                   : IMG_LoadPNG_RW(file),
                    &SDL_FreeSurface);
    if (file) {
        SDL_RWclose(file);
    }
    if (!decoded) {
        log("Texture: cannot decode \"%s\": %s", path_.c_str(), IMG_GetError());
        return false;
    }
    Surface converted(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    if (!converted) {
        log("Texture: cannot convert \"%s\" to RGBA: %s", path_.c_str(), SDL_GetError());
        return false;
    }
    if (converted->w != width_ || converted->h != height_) {
        // The file changed since its size was read; sprites were laid out for the old size.
        log("Texture: \"%s\" decodes to %d x %d, its header said %d x %d", path_.c_str(), converted->w,
            converted->h, width_, height_);
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    rgba.resize(rowBytes * static_cast<size_t>(height_));
    const auto* source = static_cast<const uint8_t*>(converted->pixels);
    for (int row = 0; row < height_; ++row) {
        std::memcpy(rgba.data() + rowBytes * static_cast<size_t>(row),
                    source + static_cast<size_t>(converted->pitch) * static_cast<size_t>(row), rowBytes);
    }
    return true;
}

void Texture::dropPixels() {
    pixels_.clear();
    pixels_.shrink_to_fit();
}

} // namespace engine
