#pragma once
// What a shape is filled with: one colour, a linear or radial gradient through colour stops, or
// a function of the position (textures). Colours go in straight and come out premultiplied.
#include <functional>
#include <memory>
#include <vector>

#include "tools/demoart/Rgba.h"

namespace demoart {

class Paint {
public:
    struct Stop {
        float at;
        Rgba color;
    };

    Paint(Rgba color);  // NOLINT: a colour is the common paint
    static Paint Linear(float x0, float y0, float x1, float y1, std::vector<Stop> stops);
    // Elliptical when rx and ry differ.
    static Paint Radial(float cx, float cy, float rx, float ry, std::vector<Stop> stops);
    static Paint Custom(std::function<Rgba(float x, float y)> color);

    bool IsSolid() const { return mKind == Kind::Solid; }
    // Premultiplied colour at a point (pixel centres are at +0.5).
    Rgba At(float x, float y) const;

private:
    enum class Kind { Solid, Linear, Radial, Custom };
    Paint() = default;
    void BuildTable(const std::vector<Stop>& stops);
    Rgba FromTable(float t) const;

    Kind mKind = Kind::Solid;
    Rgba mColor;
    float mX0 = 0, mY0 = 0, mDx = 0, mDy = 0, mInvLen2 = 0, mRx = 1, mRy = 1;
    std::shared_ptr<std::vector<Rgba>> mTable;
    std::function<Rgba(float, float)> mCustom;
};

}  // namespace demoart
