#pragma once
// Repeatable noise for textures (sand grain, wood, water): the same seed gives the same art.
#include <cstdint>

namespace demoart {

class Noise {
public:
    // 0..1 from integer lattice coordinates.
    static float Hash(int x, int y, uint32_t seed);
    // Smooth value noise, 0..1.
    static float Value(float x, float y, uint32_t seed);
    // Octaves of value noise, each twice as fine and half as strong; 0..1.
    static float Fractal(float x, float y, int octaves, uint32_t seed);
};

}  // namespace demoart
