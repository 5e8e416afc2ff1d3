#pragma once
// Intersections and tests on the drawing layer's rectangles.
#include "render/Rect.h"

// The overlap of two rectangles; (0, 0, 0, 0) when they do not overlap.
FRect FRectIntersection(const FRect& a, const FRect& b);
Rect IRectIntersection(const Rect& a, const Rect& b);
// left <= x < right and top <= y < bottom.
bool FRectContains(const FRect& r, float x, float y);
bool FRectEquals(const FRect& a, const FRect& b);
inline FRect ToFRect(const Rect& r) { return FRect{float(r.x), float(r.y), float(r.w), float(r.h)}; }
