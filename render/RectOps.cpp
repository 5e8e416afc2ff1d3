#include "render/RectOps.h"

#include <algorithm>

FRect FRectIntersection(const FRect& a, const FRect& b) {
    float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    float w = std::min(a.x + a.w, b.x + b.w) - x, h = std::min(a.y + a.h, b.y + b.h) - y;
    if (w < 0 || h < 0) return FRect{};
    return FRect{x, y, std::min({w, a.w, b.w}), std::min({h, a.h, b.h})};
}

Rect IRectIntersection(const Rect& a, const Rect& b) {
    int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    int w = std::min(a.x + a.w, b.x + b.w) - x, h = std::min(a.y + a.h, b.y + b.h) - y;
    if (w < 0 || h < 0) return Rect{};
    return Rect{x, y, std::min({w, a.w, b.w}), std::min({h, a.h, b.h})};
}

bool FRectContains(const FRect& r, float x, float y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

bool FRectEquals(const FRect& a, const FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
