#pragma once
// A colour with float channels in 0..1. The drawing kit's API takes straight (not
// premultiplied) colours; canvases keep premultiplied ones.
#include <algorithm>
#include <cstdint>

namespace demoart {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;

    // 0xRRGGBB with an alpha.
    static constexpr Rgba Hex(uint32_t rgb, float alpha = 1.0f) {
        return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, alpha};
    }
    constexpr Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Straight interpolation towards another colour, alpha included.
    constexpr Rgba Mix(const Rgba& o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    // Towards black (amount > 0) keeping alpha.
    constexpr Rgba Darker(float amount) const { return {r * (1 - amount), g * (1 - amount), b * (1 - amount), a}; }
    // Towards white keeping alpha.
    constexpr Rgba Lighter(float amount) const {
        return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a};
    }
    constexpr Rgba Premultiplied() const { return {r * a, g * a, b * a, a}; }
};

}  // namespace demoart
