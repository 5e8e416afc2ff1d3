#pragma once
// One-dimensional gradient noise for the scripts' "noise" oscillation. The tables are built
// once at start from the game's random generator (gRandom); the order of the draws is part of
// the behaviour, because every later random choice comes from the same generator. The two- and
// three-dimensional gradients are built (and draw their numbers) although only the
// one-dimensional noise reads the tables.
#include <array>

struct NoiseTables {
    // 256 built entries, then a copy of the first 258: entry 256 + k equals entry k.
    static constexpr int kSize = 514;

    std::array<int, kSize> mPermutation{};
    std::array<float, kSize> mGradients1{};
    std::array<std::array<float, 2>, kSize> mGradients2{};  // unit vectors
    std::array<std::array<float, 3>, kSize> mGradients3{};  // unit vectors
};

// Builds the tables; called once at start, before any noise is evaluated.
void InitNoiseTables();
const NoiseTables& GetNoiseTables();

// Noise at x: about -1..1, 0 at every integer, period 256.
float Noise1(double x);
