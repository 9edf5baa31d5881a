/*
 * Small value types for 2D geometry and colour, copied freely and owning nothing. Points and sizes
 * make up rectangles, and transforms map points directly or rectangles by way of their corners.
 * Default values are neutral where that matters: zero geometry, white opaque colours and the
 * identity transform. Equality throughout is exact, with no tolerance for float rounding, so two
 * results computed by different routes may compare unequal.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// A 2D point or vector of floats in design points (positions, offsets, anchors, deltas).
struct ScreenPoint {
    float x = 0.0f;
    float y = 0.0f;

    constexpr ScreenPoint() = default;
    constexpr ScreenPoint(float px, float py) : x(px), y(py) {}

    constexpr ScreenPoint operator+(const ScreenPoint& o) const { return {x + o.x, y + o.y}; }
    constexpr ScreenPoint operator-(const ScreenPoint& o) const { return {x - o.x, y - o.y}; }
    constexpr ScreenPoint operator-() const { return {-x, -y}; }
    constexpr ScreenPoint operator*(float s) const { return {x * s, y * s}; }
    // Float division without a check: a zero divisor gives infinities or NaN, not an error.
    constexpr ScreenPoint operator/(float s) const { return {x / s, y / s}; }
    ScreenPoint& operator+=(const ScreenPoint& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    ScreenPoint& operator-=(const ScreenPoint& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const ScreenPoint& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const ScreenPoint& o) const { return !(*this == o); }

    constexpr float lengthSquared() const { return x * x + y * y; }
    float length() const { return std::sqrt(lengthSquared()); }
    float distance(const ScreenPoint& o) const { return (*this - o).length(); }
    // Skips the square root, so compare it with a squared radius: for the offset (3, 4) it is 25
    // where distance() gives 5.
    constexpr float distanceSquared(const ScreenPoint& o) const { return (*this - o).lengthSquared(); }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    // Lets a size take part in point arithmetic, width as x and height as y.
    constexpr ScreenPoint toPoint() const { return {width, height}; }
};

// An axis-aligned rectangle: origin is the lower-left corner (y up).
struct Rect {
    ScreenPoint origin;
    // Nothing normalises a negative size. With a negative width maxX() lies left of minX(), and
    // containsPoint() is then false for every point.
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const ScreenPoint& o, const Size& s) : origin(o), size(s) {}

    constexpr float minX() const { return origin.x; }
    // The far edges are derived, not stored, so changing origin moves the whole rectangle and
    // keeps its size.
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }

    // Edges count as inside.
    constexpr bool containsPoint(const ScreenPoint& p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool intersects(const Rect& o) const {
        // Tests for a gap on either axis and negates it, so rectangles that merely touch do
        // intersect: x spans 0 to 10 and 10 to 20 count, although their intersection() has zero
        // width.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    Rect intersection(const Rect& o) const;
    Rect unionWith(const Rect& o) const;
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

// White by default, which leaves the other colour unchanged in multiplyColor().
struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

// Channel product of two colours (255 × x = x), rounded: how tints and opacities combine.
constexpr uint8_t multiplyChannel(uint8_t a, uint8_t b) {
    // Adding 127 before the division rounds to nearest: 100 and 130 give 13000, which plain
    // division would cut to 50, while 13127 / 255 gives 51. The product is taken in unsigned, and
    // its largest case, 65025 + 127, still divides to 255, so the cast back loses nothing.
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}
constexpr Color3B multiplyColor(const Color3B& a, const Color3B& b) {
    return {multiplyChannel(a.r, b.r), multiplyChannel(a.g, b.g), multiplyChannel(a.b, b.b)};
}

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Joins a colour with a separate opacity; the channels are copied as they are, not
    // premultiplied by alpha.
    constexpr Color4B(const Color3B& c, uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The declaration order matters, because concat() fills the fields by position. (a, b) is the
    // image of the x axis and (c, d) that of the y axis.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr AffineTransform identity() { return {}; }
    constexpr ScreenPoint apply(const ScreenPoint& p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // (this * other): applies other first, then this.
    constexpr AffineTransform concat(const AffineTransform& o) const {
        // The other transform's translation passes through this linear part before this
        // translation is added. With this moving x by 10 and the other scaling by 2, a = 2 and tx
        // = 10, so x = 3 becomes 16; the opposite order would give 26.
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // Gives identity when the determinant is exactly zero, so a caller cannot tell that case from
    // a true identity by the result.
    AffineTransform inverse() const;
    // The bounding box of a rectangle after the transform.
    Rect apply(const Rect& r) const;
};

} // namespace engine
