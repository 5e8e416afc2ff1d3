#pragma once
// The device's stand-in for compiled shader programs. A pixel kernel replaces the blending of a
// draw: it gets the shaded source pixels (texture stages and diffuse colour applied,
// premultiplied ARGB) and combines them with the target pixels in place. The vertex stage has
// no kernel: positions always go through the built-in transform, and a bound vertex program is
// only recorded.
#include <cstdint>

namespace platform {

class PixelKernel {
public:
    virtual ~PixelKernel() = default;
    virtual void Shade(uint32_t* dst, const uint32_t* src, int count) const = 0;
};

class VertexProgram {
public:
    virtual ~VertexProgram() = default;
};

}  // namespace platform
