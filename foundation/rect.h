// Nox::TRect<T>: an axis-aligned rectangle covering x .. x + width and
// y .. y + height. The game uses float and int rectangles.
#pragma once

namespace Nox {

template <typename T>
struct TRect {
    T x, y, width, height;

    TRect() : x(0), y(0), width(0), height(0) {}
    TRect(T x_, T y_, T w, T h) : x(x_), y(y_), width(w), height(h) {}

    T Right() const { return x + width; }
    T Bottom() const { return y + height; }

    // Grows to the smallest rectangle that also covers other.
    void Union(const TRect& other) {
        T right = Right() > other.Right() ? Right() : other.Right();
        T bottom = Bottom() > other.Bottom() ? Bottom() : other.Bottom();
        if (other.x < x) x = other.x;
        if (other.y < y) y = other.y;
        width = right - x;
        height = bottom - y;
    }

    // Intersects with other; false when nothing is left. An empty rectangle
    // on either side changes nothing.
    bool ClipTo(const TRect& other) {
        if (width <= 0 || height <= 0 || other.width <= 0 || other.height <= 0) return false;
        if (x < other.x) {
            width -= other.x - x;
            if (width <= 0) {
                width = 0;
                return false;
            }
            x = other.x;
        }
        if (y < other.y) {
            height -= other.y - y;
            if (height <= 0) {
                height = 0;
                return false;
            }
            y = other.y;
        }
        if (Right() > other.Right()) width = other.Right() - x;
        if (Right() < other.x) width = 0;
        if (Bottom() > other.Bottom()) height = other.Bottom() - y;
        if (Bottom() < other.y) height = 0;
        return width > 0 && height > 0;
    }

    bool operator==(const TRect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

}  // namespace Nox
