#pragma once

#include "Engine/Backends/Gl/GlAtlasAllocator.h"
#include "Engine/Backends/Gl/GlFunctions.h"

#include <unordered_set>
#include <vector>

namespace engine {

class Texture;

// Where a texture's pixels are on the GPU: a GL texture and the part of it that holds them, as
// texture coordinates (u0, v0) plus the extent (du, dv) of the image.
struct GlTextureView {
    GLuint name = 0; // 0: not drawable
    float u0 = 0.0f, v0 = 0.0f;
    float du = 1.0f, dv = 1.0f;
    bool shared = false; // on an atlas page with other textures
};

// Uploads textures on first use and keeps them until the texture is forgotten. Textures up to 1024
// pixels a side (the rasterised labels, icons, the interface's and the floor's sheets) share a few
// atlas pages of 2048 — a size every phone's GL offers — so that the whole dungeon screen, tiles,
// items and interface, goes out in a handful of draw calls; each is surrounded by a copy of its own
// edge pixels, so that filtering at its border behaves as clamping would. Larger textures (the
// characters' sheets) get a GL texture each.
class GlTextureStore {
public:
    static constexpr int kPageSide = 2048;
    static constexpr int kMaxPages = 4;
    // Images up to this size on both sides go to the atlas.
    static constexpr int kMaxAtlasImage = 1024;

    explicit GlTextureStore(const GlFunctions& gl);
    ~GlTextureStore();
    GlTextureStore(const GlTextureStore&) = delete;
    GlTextureStore& operator=(const GlTextureStore&) = delete;

    // Makes the first page, with the white texel that untextured quads sample.
    void init();

    // The view of a texture already uploaded (the white texel for null). False when `texture` still
    // needs upload(); the caller must draw what it queued first, since an upload may overwrite atlas
    // room that a forgotten texture left.
    bool find(const Texture* texture, GlTextureView& view) const;
    // Uploads the texture. A view with name 0 when its pixels cannot be had (logged once per
    // texture; such quads are not drawn).
    GlTextureView upload(Texture* texture);
    void forget(Texture& texture);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    int standaloneCount() const;

private:
    struct Page {
        GLuint name;
        GlAtlasAllocator allocator;
    };
    struct Entry {
        Texture* owner = nullptr; // null: a free entry
        GlTextureView view;
        int page = -1; // -1: a texture of its own
        AtlasSlot slot;
    };

    bool placeInAtlas(int width, int height, const std::vector<uint8_t>& rgba, Entry& entry);
    GLuint createTexture(int width, int height, const void* rgba);

    const GlFunctions& gl_;
    std::vector<Page> pages_;
    GlTextureView white_;
    // Texture::getBackendHandle() is an entry's index + 1.
    std::vector<Entry> entries_;
    std::vector<size_t> freeEntries_;
    std::unordered_set<const Texture*> unusable_;
};

} // namespace engine
