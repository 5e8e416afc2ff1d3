/*
 * Repeatable 2D value noise. Hash scrambles a lattice point and a seed into 0..1. Value blends the
 * four surrounding lattice hashes with smoothstep weights. Fractal sums Value over octaves and
 * divides by the summed amplitudes, which keeps it in 0..1.
 */
#include "tools/demoart/Noise.h"

#include <cmath>

namespace demoart {

float Noise::Hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The low 24 bits fit a float mantissa exactly, so both 0 and 1 can be returned.
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

float Noise::Value(float x, float y, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    float tx = x - fx, ty = y - fy;
    // Smoothstep 3t²−2t³ gives zero slope at cell edges; for example, tx 0.25 becomes 0.15625.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    const float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Noise::Fractal(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, weight = 0, amp = 1, freq = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += Value(x * freq, y * freq, seed + uint32_t(i) * 101u) * amp;
        weight += amp;
        amp *= 0.5f;
        freq *= 2;
    }
    // With octaves ≤ 0 the weight stays 0 and the result is 0; three octaves divide by 1.75.
    return weight > 0 ? sum / weight : 0;
}

}  // namespace demoart
