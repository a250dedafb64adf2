#pragma once

#include "engine/math/Vector2.h"

namespace engine {

/// An axis-aligned 2D rectangle from its corner (x, y) and size. `==` is exact.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax)
    {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    /// The edges as stored: with a negative width xMax is left of xMin.
    float xMin() const { return x; }
    float xMax() const { return x + width; }
    float yMin() const { return y; }
    float yMax() const { return y + height; }
    /// Moving one edge keeps the opposite edge where it is.
    void SetXMin(float value)
    {
        const float oldXMax = xMax();
        x = value;
        width = oldXMax - x;
    }
    void SetYMax(float value) { height = value - y; }

    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    void SetCenter(const Vector2& c)
    {
        x = c.x - width / 2.0f;
        y = c.y - height / 2.0f;
    }

    /// Inclusive at the minimum edges, exclusive at the maximum ones. A negative size counts only
    /// with allowInverse.
    bool Contains(const Vector2& point, bool allowInverse = false) const
    {
        const Rect r = allowInverse ? Normalized() : *this;
        return point.x >= r.xMin() && point.x < r.xMax() && point.y >= r.yMin() && point.y < r.yMax();
    }
    /// Strict: rectangles that only share an edge do not overlap.
    bool Overlaps(const Rect& other) const
    {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
    }

    /// The same area with a non-negative width and height.
    Rect Normalized() const
    {
        return MinMaxRect(Mathf::Min(x, x + width), Mathf::Min(y, y + height), Mathf::Max(x, x + width),
                          Mathf::Max(y, y + height));
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
