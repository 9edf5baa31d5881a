/*
 * Works out rectangle overlap and bounds, and the inverse and rectangle image of an affine
 * transform. Rectangles are taken apart into their edges, combined with min and max, and rebuilt
 * as origin plus size.
 */
#include "Engine/Core/Types.h"

#include <algorithm>

namespace engine {

Rect Rect::intersection(const Rect& o) const {
    const float left = std::max(minX(), o.minX());
    const float bottom = std::max(minY(), o.minY());
    const float right = std::min(maxX(), o.maxX());
    const float top = std::min(maxY(), o.maxY());
    // Apart on either axis gives zero size on both: x spans 0 to 10 and 20 to 30 give left 20,
    // right 10, so an empty rectangle at x = 20.
    if (right < left || top < bottom) {
        return Rect(left, bottom, 0.0f, 0.0f);
    }
    return Rect(left, bottom, right - left, top - bottom);
}

Rect Rect::unionWith(const Rect& o) const {
    // An empty rectangle still counts: (0, 0, 0, 0) with (10, 10, 5, 5) gives (0, 0, 15, 15).
    const float left = std::min(minX(), o.minX());
    const float bottom = std::min(minY(), o.minY());
    const float right = std::max(maxX(), o.maxX());
    const float top = std::max(maxY(), o.maxY());
    return Rect(left, bottom, right - left, top - bottom);
}

AffineTransform AffineTransform::inverse() const {
    const float determinant = a * d - b * c;
    // A transform that flattens the plane has no inverse; identity avoids dividing by zero.
    if (determinant == 0.0f) {
        return identity();
    }
    const float inv = 1.0f / determinant;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The translation is undone through the inverted linear part: scale 2 with tx 10 gives a = 0.5
    // and tx = -5, taking 30 back to 10.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed, since a rotation can make any of them the extreme. A quarter
    // turn (a 0, b 1, c -1, d 0) takes (0, 0, 2, 1) to (-1, 0, 1, 2).
    const ScreenPoint p1 = apply(ScreenPoint(r.minX(), r.minY()));
    const ScreenPoint p2 = apply(ScreenPoint(r.maxX(), r.minY()));
    const ScreenPoint p3 = apply(ScreenPoint(r.minX(), r.maxY()));
    const ScreenPoint p4 = apply(ScreenPoint(r.maxX(), r.maxY()));
    const float left = std::min({p1.x, p2.x, p3.x, p4.x});
    const float right = std::max({p1.x, p2.x, p3.x, p4.x});
    const float bottom = std::min({p1.y, p2.y, p3.y, p4.y});
    const float top = std::max({p1.y, p2.y, p3.y, p4.y});
    return Rect(left, bottom, right - left, top - bottom);
}

} // namespace engine
