/*
 * Puts decoded images into GL textures, packing small ones onto shared pages, and tells where each
 * image sits as a GL name plus texture coordinates. init() has to run first, because a null
 * texture resolves to the white texel it makes. After that a lookup goes through find(), and a
 * miss goes to upload(), which records an entry and writes its index + 1 into the texture as the
 * handle that later lookups follow. forget() reverses this and leaves the atlas slot and the entry
 * free for reuse. The GL context must be current for everything that creates, fills or deletes a
 * texture, the destructor included.
 */
#include "Engine/Backends/Gl/GlTextureStore.h"

#include "Engine/Assets/Texture.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// The image with a one-pixel frame of copies of its own border: what linear filtering reads just
// outside the image is then the image's edge, as with edge clamping on a texture of its own.
std::vector<uint8_t> withCopiedEdges(int width, int height, const std::vector<uint8_t>& rgba) {
    const int paddedWidth = width + 2;
    std::vector<uint8_t> padded(static_cast<size_t>(paddedWidth) * static_cast<size_t>(height + 2) * 4);
    for (int y = 0; y < height + 2; ++y) {
        // Clamping maps the frame onto the nearest image row: for height 3, y runs 0 to 4 and
        // reads rows 0, 0, 1, 2, 2. Columns work alike, so the corners repeat the corner pixels.
        const int sourceY = std::clamp(y - 1, 0, height - 1);
        for (int x = 0; x < paddedWidth; ++x) {
            const int sourceX = std::clamp(x - 1, 0, width - 1);
            std::memcpy(
                &padded[(static_cast<size_t>(y) * static_cast<size_t>(paddedWidth) + static_cast<size_t>(x)) *
                        4],
                &rgba[(static_cast<size_t>(sourceY) * static_cast<size_t>(width) +
                       static_cast<size_t>(sourceX)) *
                      4],
                4);
        }
    }
    return padded;
}

} // namespace

GlTextureStore::GlTextureStore(const GlFunctions& gl) : gl_(gl) {}

GlTextureStore::~GlTextureStore() {
    // Textures outlive the context at shutdown; they must not hand a dead name back to GL later.
    for (Entry& entry : entries_) {
        // Entries emptied by forget() have no owner and nothing left to delete.
        if (!entry.owner) {
            continue;
        }
        entry.owner->setBackendHandle(0);
        // Textures on a page share its GL name, so they go with the page below; only standalone
        // ones are deleted here.
        if (entry.page < 0) {
            gl_.DeleteTextures(1, &entry.view.name);
        }
    }
    for (Page& page : pages_) {
        gl_.DeleteTextures(1, &page.name);
    }
}

// Leaves the new texture bound, so a caller that tracks the binding must count it as changed. With
// null pixels GL only reserves the storage, and its contents are undefined until something is
// written there.
GLuint GlTextureStore::createTexture(int width, int height, const void* rgba) {
    GLuint name = 0;
    gl_.GenTextures(1, &name);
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

// The local entry is dropped afterwards, so the white pixel's slot is never released and its view
// stays valid as long as the store. With a slot at x = 0, u0 is 1/2048 and the sampled middle is
// 1.5/2048.
void GlTextureStore::init() {
    Entry white;
    placeInAtlas(1, 1, std::vector<uint8_t>(4, 255), white);
    // Every corner of an untextured quad samples the middle of the white pixel.
    white_ = {white.view.name,
              white.view.u0 + white.view.du * 0.5f,
              white.view.v0 + white.view.dv * 0.5f,
              0.0f,
              0.0f,
              true};
}

bool GlTextureStore::find(const Texture* texture, GlTextureView& view) const {
    if (!texture) {
        view = white_;
        return true;
    }
    const uint32_t handle = texture->getBackendHandle();
    // The owner check rejects a handle whose entry is free or now belongs to another texture.
    if (handle == 0 || handle > entries_.size() || entries_[handle - 1].owner != texture) {
        // A failed texture counts as found, with name 0, so its pixels are not loaded again on
        // every draw until forget() clears the mark.
        if (unusable_.count(texture) != 0) {
            view = GlTextureView{0, 0.0f, 0.0f, 0.0f, 0.0f};
            return true;
        }
        return false;
    }
    view = entries_[handle - 1].view;
    return true;
}

bool GlTextureStore::placeInAtlas(int width, int height, const std::vector<uint8_t>& rgba, Entry& entry) {
    if (width > kMaxAtlasImage || height > kMaxAtlasImage) {
        return false;
    }
    // Tries the existing pages in order; the index one past the last creates a page, up to
    // kMaxPages. When none has room the result is false and upload() makes a standalone texture.
    for (size_t page = 0; page <= pages_.size() && page < static_cast<size_t>(kMaxPages); ++page) {
        if (page == pages_.size()) {
            pages_.push_back(Page{createTexture(kPageSide, kPageSide, nullptr), GlAtlasAllocator(kPageSide)});
        }
        AtlasSlot slot;
        if (!pages_[page].allocator.allocate(width + 2, height + 2, slot)) {
            continue;
        }
        const std::vector<uint8_t> padded = withCopiedEdges(width, height, rgba);
        gl_.BindTexture(GL_TEXTURE_2D, pages_[page].name);
        gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl_.TexSubImage2D(GL_TEXTURE_2D, 0, slot.x, slot.y, width + 2, height + 2, GL_RGBA, GL_UNSIGNED_BYTE,
                          padded.data());
        const float side = static_cast<float>(kPageSide);
        entry.page = static_cast<int>(page);
        entry.slot = slot;
        // The view covers the image without its frame: a 30 x 20 image in a slot at (64, 0) takes
        // 32 x 22 pixels, with u0 = 65/2048 and du = 30/2048.
        entry.view = {pages_[page].name,
                      static_cast<float>(slot.x + 1) / side,
                      static_cast<float>(slot.y + 1) / side,
                      static_cast<float>(width) / side,
                      static_cast<float>(height) / side,
                      true};
        return true;
    }
    return false;
}

GlTextureView GlTextureStore::upload(Texture* texture) {
    GlTextureView view;
    if (find(texture, view)) {
        return view;
    }
    std::vector<uint8_t> rgba;
    const int width = texture->getWidth();
    const int height = texture->getHeight();
    // Negative sizes are clamped to 0 before the cast, which would otherwise turn them into huge
    // unsigned values.
    const size_t expected =
        static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4;
    if (width <= 0 || height <= 0 || !texture->loadPixels(rgba) || rgba.size() < expected) {
        log("Render: the texture \"%s\" (%d x %d) has no usable pixels; its sprites are not drawn",
            texture->getPath().empty() ? "<from pixels>" : texture->getPath().c_str(), width, height);
        unusable_.insert(texture);
        return GlTextureView{0, 0.0f, 0.0f, 0.0f, 0.0f};
    }
    Entry entry;
    entry.owner = texture;
    if (!placeInAtlas(width, height, rgba, entry)) {
        entry.page = -1;
        entry.view = {createTexture(width, height, rgba.data()), 0.0f, 0.0f, 1.0f, 1.0f};
    }
    // A freed entry is reused before the list grows; live entries never move to another index,
    // because the handles depend on it.
    size_t index = entries_.size();
    if (!freeEntries_.empty()) {
        index = freeEntries_.back();
        freeEntries_.pop_back();
        entries_[index] = entry;
    } else {
        entries_.push_back(entry);
    }
    texture->setBackendHandle(static_cast<uint32_t>(index + 1));
    texture->dropPixels();
    return entry.view;
}

void GlTextureStore::forget(Texture& texture) {
    // Done before the handle check, since a failed texture has no handle; a later texture at the
    // same address must not inherit the mark.
    unusable_.erase(&texture);
    const uint32_t handle = texture.getBackendHandle();
    if (handle == 0 || handle > entries_.size() || entries_[handle - 1].owner != &texture) {
        return;
    }
    Entry& entry = entries_[handle - 1];
    if (entry.page >= 0) {
        pages_[static_cast<size_t>(entry.page)].allocator.release(entry.slot);
    } else {
        gl_.DeleteTextures(1, &entry.view.name);
    }
    entry = Entry();
    freeEntries_.push_back(handle - 1);
    texture.setBackendHandle(0);
}

int GlTextureStore::standaloneCount() const {
    // Free entries also have page -1, so the owner has to be tested too.
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& e) { return e.owner && e.page < 0; }));
}

} // namespace engine
