/*
 * Computes rectangle overlaps with half-open edges, in float and in 64-bit-safe int forms.
 */
#include "render/RectOps.h"

#include <algorithm>
#include <cstdint>

FRect FRectIntersection(const FRect& a, const FRect& b) {
    float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    float w = std::min(a.x + a.w, b.x + b.w) - x, h = std::min(a.y + a.h, b.y + b.h) - y;
    // Rectangles that only touch give a zero-width or zero-height result at the shared edge, not
    // (0, 0, 0, 0). Example: {0, 0, 10, 10} and {5, 5, 10, 10} give {5, 5, 5, 5}.
    if (w < 0 || h < 0) return FRect{};
    return FRect{x, y, std::min({w, a.w, b.w}), std::min({h, a.h, b.h})};
}

Rect IRectIntersection(const Rect& a, const Rect& b) {
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    // The far edges in 64 bits: a rectangle at the end of the int range reaches past it.
    const int64_t w = std::min(int64_t(a.x) + a.w, int64_t(b.x) + b.w) - x;
    const int64_t h = std::min(int64_t(a.y) + a.h, int64_t(b.y) + b.h) - y;
    if (w < 0 || h < 0) return Rect{};
    return Rect{x, y, int(std::min<int64_t>({w, a.w, b.w})), int(std::min<int64_t>({h, a.h, b.h}))};
}

bool FRectContains(const FRect& r, float x, float y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// Compares exact float values, with no tolerance.
bool FRectEquals(const FRect& a, const FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
