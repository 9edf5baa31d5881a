#pragma once

#include "Engine/Assets/ImageHeader.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// An image, known by its size at once and decoded only when a renderer first needs its pixels, so
// that headless runs never decode images.
// Pixels are straight-alpha RGBA, top row first. 1 pixel is 1 design point.
class Texture : public Object {
public:
    // Reads the size from the image file's header; null (and a log line) when the file is missing
    // or not an image we can read. `path` is resolved through Assets.
    static Texture* createFromFile(const std::string& path);
    // Takes pixels already in memory (text rendering, tests).
    static Texture* createFromPixels(int width, int height, std::vector<uint8_t> rgba);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    Size getSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    // The resolved file path, or empty for textures made from pixels.
    const std::string& getPath() const { return path_; }

    // Decodes (for file textures) or copies out the pixels. Returns false when decoding fails.
    bool loadPixels(std::vector<uint8_t>& rgba) const;
    // Frees the pixels kept in memory once the renderer has its own copy.
    void dropPixels();

    // Whatever the renderer keeps for this texture (a GL texture name); 0 when it has none yet.
    uint32_t getBackendHandle() const { return backendHandle_; }
    void setBackendHandle(uint32_t handle) { backendHandle_ = handle; }

    // Called from every texture's destructor, so that the render back end can free what it made for
    // it (Renderer::forgetTexture). One hook at a time; pass an empty function to remove it, which a
    // renderer must do before it is destroyed.
    static void setDestroyHook(std::function<void(Texture&)> hook);

    Texture() = default;

protected:
    ~Texture() override;

private:
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    ImageFormat format_ = ImageFormat::Png; // of a file texture, as its header says
    std::vector<uint8_t> pixels_;
    uint32_t backendHandle_ = 0;
};

} // namespace engine
