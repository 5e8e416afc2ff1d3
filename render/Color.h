#pragma once
// The colour value of the drawing layer: components as plain integers (0..255 by convention)
// and a flag telling whether red, green and blue already carry the alpha.
#include <cstdint>

class Color {
public:
    int32_t mRed = 0;
    int32_t mGreen = 0;
    int32_t mBlue = 0;
    int32_t mAlpha = 255;
    bool mPremultiplied = false;

    Color() = default;
    // From a packed ARGB word; an alpha byte of 0 means opaque.
    explicit Color(uint32_t packed);
    Color(int32_t red, int32_t green, int32_t blue, int32_t alpha = 255)
        : mRed(red), mGreen(green), mBlue(blue), mAlpha(alpha) {}

    static Color ColorRGB(int32_t red, int32_t green, int32_t blue) { return Color(red, green, blue); }
    static Color ColorRGBAP(int32_t red, int32_t green, int32_t blue, int32_t alpha, bool premultiplied);

    // The packed, premultiplied ARGB word the device takes. Components are clamped to 0..255.
    uint32_t ToInt() const;
    Color Premultiplied() const;
    static Color Multiply(const Color& c1, const Color& c2);

    bool operator==(const Color&) const = default;
};

extern const Color gColorBlack;
extern const Color gColorWhite;
