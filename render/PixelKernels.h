#pragma once
// The built-in pixel kernels that stand in for compiled pixel shaders, found by program name:
// "multiply", "overlay" and "softlight" composite the source over the target with the
// separable blend formulas of those names (premultiplied alpha throughout).
#include "platform/PixelKernel.h"

#include <memory>
#include <string_view>

class ShaderConstantTable;

// Null when no kernel has that name. The constants are the compiled stage's table.
std::unique_ptr<platform::PixelKernel> MakeBuiltInKernel(std::string_view name, const ShaderConstantTable* constants);
bool HasBuiltInKernel(std::string_view name);

// One pixel of each formula: source and target premultiplied ARGB.
uint32_t BlendMultiply(uint32_t src, uint32_t dst);
uint32_t BlendOverlay(uint32_t src, uint32_t dst);
uint32_t BlendSoftLight(uint32_t src, uint32_t dst);
