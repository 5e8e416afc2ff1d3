#pragma once
// Numbers brought into the int range. A script, a data file or a far-off widget may hold any
// number; converting a real beyond the range to int, or letting an int sum wrap, is undefined
// behaviour, so every such conversion goes through these: a value beyond the range becomes the
// nearest end of it, and a real that is not a number becomes 0.
#include <cmath>
#include <cstdint>
#include <limits>

// Truncated toward zero.
inline int TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0) return std::numeric_limits<int>::max();
    if (value <= -2147483649.0) return std::numeric_limits<int>::min();
    return int(value);
}

inline int SaturateToInt(int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(value);
}
