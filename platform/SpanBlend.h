#pragma once
// Per-pixel arithmetic of the software device: rounding division by 255, colour modulation and
// the blending of a span of source pixels onto a span of target pixels. All integer.
#include <cstdint>

namespace platform {

// round(x / 255) for 0 <= x <= 65025; exact, so 255 * c / 255 == c.
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Channel-wise product of two ARGB words, each channel round(a * b / 255).
inline uint32_t ModulateArgb(uint32_t a, uint32_t b) {
    uint32_t r = 0;
    for (int shift = 0; shift < 32; shift += 8)
        r |= Div255(((a >> shift) & 255) * ((b >> shift) & 255)) << shift;
    return r;
}

enum class BlendKind {
    Copy,          // blending off
    PremulOver,    // src + dst * (1 - srcA), every channel
    Add,           // src + dst, saturated
    RevSubtract,   // dst - src, floored at 0
    Generic,       // any other factor/operation combination, per channel
};

struct BlendParams {
    BlendKind kind = BlendKind::Copy;
    // For Generic: factors and operations (DeviceTypes.h values) for colour and for alpha.
    uint32_t srcColor = 0, dstColor = 0, opColor = 0;
    uint32_t srcAlpha = 0, dstAlpha = 0, opAlpha = 0;
};

void BlendSpan(uint32_t* dst, const uint32_t* src, int count, const BlendParams& params);
// Blends one colour over count target pixels.
void BlendConstantSpan(uint32_t* dst, uint32_t color, int count, const BlendParams& params);

}  // namespace platform
