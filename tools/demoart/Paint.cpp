/*
 * Paint colours a point in one of four ways. Gradient factories store their geometry and bake the
 * stops into a 1024-entry premultiplied table. The table is held through a shared_ptr, so copies
 * of a Paint share it. At turns the point into a parameter t and reads the table with linear
 * interpolation between neighbouring entries. Custom paints premultiply whatever the function
 * returns.
 */
#include "tools/demoart/Paint.h"

#include <algorithm>
#include <cmath>

namespace demoart {

namespace {
constexpr int kTableSize = 1024;
}

Paint::Paint(Rgba color) : mColor(color.Premultiplied()) {}

Paint Paint::Linear(float x0, float y0, float x1, float y1, std::vector<Stop> stops) {
    Paint p;
    p.mKind = Kind::Linear;
    p.mX0 = x0;
    p.mY0 = y0;
    p.mDx = x1 - x0;
    p.mDy = y1 - y0;
    const float len2 = p.mDx * p.mDx + p.mDy * p.mDy;
    // A zero-length axis gives an inverse of 0, so t is 0 everywhere and the first stop colour
    // fills the shape.
    p.mInvLen2 = len2 > 0 ? 1.0f / len2 : 0.0f;
    p.BuildTable(stops);
    return p;
}

Paint Paint::Radial(float cx, float cy, float rx, float ry, std::vector<Stop> stops) {
    Paint p;
    p.mKind = Kind::Radial;
    p.mX0 = cx;
    p.mY0 = cy;
    // The floor keeps the division in At finite for zero or negative radii.
    p.mRx = std::max(rx, 1e-3f);
    p.mRy = std::max(ry, 1e-3f);
    p.BuildTable(stops);
    return p;
}

Paint Paint::Custom(std::function<Rgba(float, float)> color) {
    Paint p;
    p.mKind = Kind::Custom;
    p.mCustom = std::move(color);
    return p;
}

void Paint::BuildTable(const std::vector<Stop>& stops) {
    // Stops are interpolated in straight colour, then premultiplied, so a fade to transparent
    // keeps its hue.
    auto table = std::make_shared<std::vector<Rgba>>(kTableSize);
    for (int i = 0; i < kTableSize; ++i) {
        const float t = float(i) / float(kTableSize - 1);
        Rgba c;
        if (stops.empty()) {
            c = {};
        } else if (t <= stops.front().at) {
            c = stops.front().color;
        } else if (t >= stops.back().at) {
            c = stops.back().color;
        } else {
            // The stops are read in their listed order; the first stop at or beyond t ends the
            // search.
            for (size_t s = 1; s < stops.size(); ++s)
                if (t <= stops[s].at) {
                    const float span = stops[s].at - stops[s - 1].at;
                    // When two stops share a position, the later colour is used.
                    c = stops[s - 1].color.Mix(stops[s].color, span > 0 ? (t - stops[s - 1].at) / span : 1.0f);
                    break;
                }
        }
        (*table)[size_t(i)] = c.Premultiplied();
    }
    mTable = std::move(table);
}

Rgba Paint::FromTable(float t) const {
    const float f = std::clamp(t, 0.0f, 1.0f) * float(kTableSize - 1);
    // The cap keeps i + 1 inside the table: at t = 1, f = 1023, i = 1022, and the mix weight is 1,
    // giving the last entry.
    const int i = std::min(int(f), kTableSize - 2);
    return (*mTable)[size_t(i)].Mix((*mTable)[size_t(i) + 1], f - float(i));
}

Rgba Paint::At(float x, float y) const {
    switch (mKind) {
    case Kind::Solid:
        return mColor;
    case Kind::Linear:
        // This projects the point onto the axis: t is 0 at (x0, y0) and 1 at (x1, y1), so the
        // midpoint gives 0.5.
        return FromTable(((x - mX0) * mDx + (y - mY0) * mDy) * mInvLen2);
    case Kind::Radial:
        // Distance in radius units: 1 on the ellipse edge, clamped to the last stop beyond it.
        return FromTable(std::hypot((x - mX0) / mRx, (y - mY0) / mRy));
    case Kind::Custom:
        return mCustom(x, y).Premultiplied();
    }
    return {};
}

}  // namespace demoart
