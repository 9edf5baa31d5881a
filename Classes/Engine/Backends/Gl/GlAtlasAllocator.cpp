/*
 * Packs rectangles into shelves on a square page and takes them back. A request goes first to an
 * existing shelf of fitting height, then to a new shelf above top_, and last to an empty shelf cut
 * down to size. Releasing finds the shelf by the slot's y and the place in its free list by x, so
 * a slot must come back with the values it was handed out with. Shelves stay sorted by y and
 * stacked without gaps, which the search and the merging rely on.
 */
#include "Engine/Backends/Gl/GlAtlasAllocator.h"

#include <algorithm>

namespace engine {
namespace {

// A rectangle may use a shelf up to this much taller than itself; beyond that a new shelf wastes
// less room than the gap above it would.
constexpr float kShelfSlack = 1.5f;

} // namespace

// The shelf must have a free span at least `width` wide, since the search result is used
// unchecked. The leftmost such span is taken and shrinks from its left edge, which keeps the list
// sorted by x.
void GlAtlasAllocator::takeFrom(Shelf& shelf, int width, int height, AtlasSlot& out) {
    auto span = std::find_if(shelf.free.begin(), shelf.free.end(),
                             [width](const Span& s) { return s.width >= width; });
    out = AtlasSlot{span->x, shelf.y, width, height};
    span->x += width;
    span->width -= width;
    if (span->width == 0) {
        shelf.free.erase(span);
    }
    ++used_;
}

// The shelf whose height wastes least among those with room; -1 when none.
int GlAtlasAllocator::findShelf(int width, int height) const {
    int best = -1;
    for (size_t i = 0; i < shelves_.size(); ++i) {
        const Shelf& shelf = shelves_[i];
        if (shelf.height < height ||
            static_cast<float>(shelf.height) > static_cast<float>(height) * kShelfSlack) {
            continue;
        }
        const bool roomy = std::any_of(shelf.free.begin(), shelf.free.end(),
                                       [width](const Span& span) { return span.width >= width; });
        // The comparison is strict, so the lower of two equally tall shelves wins. A rectangle 20
        // high considers shelves 20 to 30 high.
        if (roomy && (best < 0 || shelf.height < shelves_[static_cast<size_t>(best)].height)) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Cuts the lowest empty shelf tall enough down to `height`; what is left stays an empty shelf.
int GlAtlasAllocator::cutEmptyShelf(int height) {
    for (size_t i = 0; i < shelves_.size(); ++i) {
        Shelf& shelf = shelves_[i];
        if (!shelf.isEmpty(side_) || shelf.height < height) {
            continue;
        }
        if (shelf.height > height) {
            // Cutting 20 rows from a shelf at y 0 with height 50 leaves a rest at y 20 with height
            // 30. The height is set before the insert, which may move the shelves and leave
            // `shelf` dangling.
            const Shelf rest{shelf.y + height, shelf.height - height, {Span{0, side_}}};
            shelf.height = height;
            shelves_.insert(shelves_.begin() + static_cast<std::ptrdiff_t>(i) + 1, rest);
        }
        return static_cast<int>(i);
    }
    return -1;
}

bool GlAtlasAllocator::allocate(int width, int height, AtlasSlot& out) {
    if (width <= 0 || height <= 0 || width > side_ || height > side_) {
        return false;
    }
    int shelf = findShelf(width, height);
    if (shelf < 0 && top_ + height <= side_) {
        shelves_.push_back(Shelf{top_, height, {Span{0, side_}}});
        top_ += height;
        shelf = static_cast<int>(shelves_.size()) - 1;
    }
    if (shelf < 0) {
        shelf = cutEmptyShelf(height);
    }
    if (shelf < 0) {
        return false;
    }
    takeFrom(shelves_[static_cast<size_t>(shelf)], width, height, out);
    return true;
}

void GlAtlasAllocator::mergeEmptyShelves(size_t index) {
    // The upper neighbour goes first: erasing it leaves `index` valid, while the merge below
    // removes the shelf at `index` itself.
    if (index + 1 < shelves_.size() && shelves_[index + 1].isEmpty(side_)) {
        shelves_[index].height += shelves_[index + 1].height;
        shelves_.erase(shelves_.begin() + static_cast<std::ptrdiff_t>(index) + 1);
    }
    if (index > 0 && shelves_[index - 1].isEmpty(side_)) {
        shelves_[index - 1].height += shelves_[index].height;
        shelves_.erase(shelves_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // The top empty shelf gives its rows back to new shelves of any height.
    if (!shelves_.empty() && shelves_.back().isEmpty(side_)) {
        top_ = shelves_.back().y;
        shelves_.pop_back();
    }
}

void GlAtlasAllocator::release(const AtlasSlot& slot) {
    auto found = std::lower_bound(shelves_.begin(), shelves_.end(), slot.y,
                                  [](const Shelf& shelf, int y) { return shelf.y < y; });
    if (found == shelves_.end() || found->y != slot.y) {
        return;
    }
    Shelf& shelf = *found;
    auto next = std::lower_bound(shelf.free.begin(), shelf.free.end(), slot.x,
                                 [](const Span& span, int x) { return span.x < x; });
    // Freeing x 10, width 20 between spans (0, width 10) and (30, width 70) joins the right one
    // into (10, width 90), then the left one into (0, width 100).
    next = shelf.free.insert(next, Span{slot.x, slot.width});
    if (next + 1 != shelf.free.end() && next->x + next->width == (next + 1)->x) {
        next->width += (next + 1)->width;
        shelf.free.erase(next + 1);
    }
    if (next != shelf.free.begin() && (next - 1)->x + (next - 1)->width == next->x) {
        (next - 1)->width += next->width;
        shelf.free.erase(next);
    }
    --used_;
    if (shelf.isEmpty(side_)) {
        mergeEmptyShelves(static_cast<size_t>(found - shelves_.begin()));
    }
}

} // namespace engine
