#pragma once
// Per-pixel arithmetic of the software device: rounding division by 255, colour modulation and
// the blending of a span of source pixels onto a span of target pixels. All integer.
#include <cstdint>
#include <vector>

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
    StraightOver,  // colour src * srcA + dst * (1 - srcA); alpha srcA + dstA * (1 - srcA)
    Generic,       // any other factor/operation combination, per channel
};

struct BlendParams {
    BlendKind kind = BlendKind::Copy;
    // For Generic: factors and operations (DeviceTypes.h values) for colour and for alpha.
    uint32_t srcColor = 0, dstColor = 0, opColor = 0;
    uint32_t srcAlpha = 0, dstAlpha = 0, opAlpha = 0;
};

void BlendSpan(uint32_t* dst, const uint32_t* src, int count, const BlendParams& params);

// A span of bilinear samples along a texture row: the two source rows and the vertical weight
// hold for the whole span, so each source column is blended vertically once.
struct AxisSpan {
    const uint32_t* row0;  // upper source row
    const uint32_t* row1;  // lower source row
    int64_t width;         // texels in a row
    int32_t fy;            // weight of the lower row, 0..127
    int64_t sx;            // first sample in 16.16 texels, less half a texel, plus 1/256 (rounds to 1/128)
    int64_t ds;            // step per pixel, 16.16
    uint32_t color;        // diffuse colour the samples are multiplied by
};

// Samples, modulates and blends count pixels in one pass, with the same arithmetic as sampling
// the span first and blending it after. Returns false, drawing nothing, when the blend or the
// span's reach in the texture is one it does not handle; the caller then takes the general path.
// `scratch` keeps the vertically blended columns between calls.
bool BlendAxisSpan(uint32_t* dst, int count, const AxisSpan& span, const BlendParams& params,
                   std::vector<uint64_t>& scratch);
// Blends one colour over count target pixels.
void BlendConstantSpan(uint32_t* dst, uint32_t color, int count, const BlendParams& params);

}  // namespace platform
