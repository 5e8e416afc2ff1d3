#include "anim/GradientNoise.h"

#include <cmath>
#include <utility>

#include "core/MersenneTwister.h"

namespace {
NoiseTables gTables;

float Draw() { return RandFloatBetween(-1.0f, 1.0f); }

// A zero vector (two exact zero draws) stays zero rather than dividing by zero.
template <size_t N>
void Normalise(std::array<float, N>& v) {
    float sum = 0.0f;
    for (float c : v) sum += c * c;
    const float length = std::sqrt(sum);
    if (length > 0.0f)
        for (float& c : v) c /= length;
}

template <class T>
void CopyHead(std::array<T, NoiseTables::kSize>& table) {
    for (int k = 0; k < NoiseTables::kSize - 256; ++k) table[256 + k] = table[k];
}
}  // namespace

void InitNoiseTables() {
    NoiseTables& t = gTables;
    for (int i = 0; i < 256; ++i) {
        t.mPermutation[i] = i;
        t.mGradients1[i] = Draw();
        // One statement per draw: the order of the draws must not depend on the compiler.
        for (float& c : t.mGradients2[i]) c = Draw();
        Normalise(t.mGradients2[i]);
        for (float& c : t.mGradients3[i]) c = Draw();
        Normalise(t.mGradients3[i]);
    }
    // Every step swaps with any entry of the whole table, not only the unshuffled part.
    for (int k = 255; k >= 1; --k) std::swap(t.mPermutation[k], t.mPermutation[RandInt(256)]);
    CopyHead(t.mPermutation);
    CopyHead(t.mGradients1);
    CopyHead(t.mGradients2);
    CopyHead(t.mGradients3);
}

const NoiseTables& GetNoiseTables() { return gTables; }

float Noise1(double x) {
    // Far beyond any phase a script reaches (or not a number) there is no lattice cell to
    // convert to: flat.
    if (!(std::fabs(x) < 1e9)) return 0.0f;
    // The offset keeps t positive for every x above -4096, so truncation floors.
    const float t = float(x) + 4096.0f;
    const int i = int(t);
    const float f = t - float(i);
    const int cell = i & 255;
    const float a = f * gTables.mGradients1[gTables.mPermutation[cell]];
    const float b = (f - 1.0f) * gTables.mGradients1[gTables.mPermutation[(cell + 1) & 255]];
    const float s = (3.0f - 2.0f * f) * f * f;
    return a + s * (b - a);
}
