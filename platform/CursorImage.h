#pragma once
// A cursor picture: ARGB words (0xAARRGGBB), row by row, and the hot spot inside it.
#include <cstdint>
#include <vector>

namespace platform {

struct CursorImage {
    int width = 0, height = 0;
    int hotX = 0, hotY = 0;
    std::vector<uint32_t> pixels;  // width x height
};

}  // namespace platform
