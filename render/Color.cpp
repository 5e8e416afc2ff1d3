/*
 * Implements packing and premultiplied-alpha arithmetic for Color: every scaling goes through
 * Scale255, and components are clamped to a byte only when ToInt packs them, so intermediate
 * values may leave 0..255.
 */
#include "render/Color.h"

#include <algorithm>

const Color gColorBlack(0, 0, 0, 255);
const Color gColorWhite(255, 255, 255, 255);

namespace {
// x * a / 255 on signed 32-bit values, truncated toward zero.
int32_t Scale255(int32_t x, int32_t a) { return x * a / 255; }
uint32_t Byte(int32_t v) { return uint32_t(std::clamp(v, 0, 255)); }
}  // namespace

Color::Color(uint32_t packed)
    : mRed(int32_t((packed >> 16) & 255)), mGreen(int32_t((packed >> 8) & 255)), mBlue(int32_t(packed & 255)),
      mAlpha(int32_t((packed >> 24) & 255)) {
    // So 0x00FF0000 reads as opaque red; no packed word gives a colour with alpha 0.
    if (mAlpha == 0) mAlpha = 255;
}

Color Color::ColorRGBAP(int32_t red, int32_t green, int32_t blue, int32_t alpha, bool premultiplied) {
    Color c(red, green, blue, alpha);
    c.mPremultiplied = premultiplied;
    return c;
}

uint32_t Color::ToInt() const {
    if (mAlpha == 255 || mPremultiplied)
        return (Byte(mAlpha) << 24) | (Byte(mRed) << 16) | (Byte(mGreen) << 8) | Byte(mBlue);
    if (mAlpha == 0) return 0;
    // Example: (200, 100, 0, 128) packs as alpha 128, red 200*128/255 = 100, green 12800/255 = 50,
    // blue 0.
    return (Byte(mAlpha) << 24) | (Byte(Scale255(mRed, mAlpha)) << 16) | (Byte(Scale255(mGreen, mAlpha)) << 8) |
           Byte(Scale255(mBlue, mAlpha));
}

Color Color::Premultiplied() const {
    if (mPremultiplied) return *this;
    if (mAlpha == 255) return ColorRGBAP(mRed, mGreen, mBlue, mAlpha, true);
    return ColorRGBAP(Scale255(mRed, mAlpha), Scale255(mGreen, mAlpha), Scale255(mBlue, mAlpha), mAlpha, true);
}

Color Color::Multiply(const Color& c1, const Color& c2) {
    // Mixed inputs are both brought to premultiplied form first, so the product is then
    // premultiplied.
    if (c1.mPremultiplied != c2.mPremultiplied) return Multiply(c1.Premultiplied(), c2.Premultiplied());
    // Each pair of components multiplies as x * y / 255, so white (255) leaves the other colour
    // unchanged.
    return ColorRGBAP(Scale255(c1.mRed, c2.mRed), Scale255(c1.mGreen, c2.mGreen), Scale255(c1.mBlue, c2.mBlue),
                      Scale255(c1.mAlpha, c2.mAlpha), c1.mPremultiplied);
}
