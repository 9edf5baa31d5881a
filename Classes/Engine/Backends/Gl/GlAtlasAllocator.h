#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// A rectangle handed out by the allocator, in pixels of its square page.
struct AtlasSlot {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Places rectangles on a square page in shelves: rows whose height is set by the first rectangle
// put there, each with a list of free spans. Released spans merge with their neighbours, empty
// shelves merge with empty neighbours and are cut again to the height asked for, and the top empty
// shelf gives its rows back, so labels that are rasterised again and again keep reusing the same
// room instead of filling the page.
class GlAtlasAllocator {
public:
    explicit GlAtlasAllocator(int side) : side_(side) {}

    // False when the rectangle does not fit anywhere on the page.
    bool allocate(int width, int height, AtlasSlot& out);
    void release(const AtlasSlot& slot);
    bool isEmpty() const { return used_ == 0; }
    int side() const { return side_; }

private:
    struct Span {
        int x;
        int width;
    };
    struct Shelf {
        int y;
        int height;
        std::vector<Span> free; // sorted by x, never adjacent
        bool isEmpty(int side) const { return free.size() == 1 && free[0].width == side; }
    };

    void takeFrom(Shelf& shelf, int width, int height, AtlasSlot& out);
    int findShelf(int width, int height) const;
    int cutEmptyShelf(int height);
    void mergeEmptyShelves(std::size_t index);

    int side_;
    std::vector<Shelf> shelves_; // sorted by y
    int top_ = 0;                // first row above the highest shelf
    int used_ = 0;
};

} // namespace engine
