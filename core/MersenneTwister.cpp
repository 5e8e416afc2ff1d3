/*
 * Implements MT19937 behind a mutex; the free Rand functions all draw from the shared gRandom and
 * turn its 31-bit outputs into ranges and floats.
 */
#include "core/MersenneTwister.h"

#include <utility>

MersenneTwister gRandom;

void MersenneTwister::Seed(uint32_t seed) {
    std::lock_guard lock(mLock);
    if (seed == 0) seed = kDefaultSeed;
    mState[0] = seed;
    for (uint32_t i = 1; i < 624; ++i) mState[i] = 1812433253u * (mState[i - 1] ^ (mState[i - 1] >> 30)) + i;
    // Setting the index to 624 makes the first draw regenerate the whole state block before
    // tempering.
    mIndex = 624;
}

uint32_t MersenneTwister::NextLocked() {
    constexpr uint32_t kUpper = 0x80000000u, kLower = 0x7FFFFFFFu, kMatrix = 0x9908B0DFu;
    if (mIndex >= 624) {
        // Regenerates all 624 words in place; the modulo wraps k + 1 and k + 397 back to the start
        // of the block.
        for (int k = 0; k < 624; ++k) {
            uint32_t y = (mState[k] & kUpper) | (mState[(k + 1) % 624] & kLower);
            mState[k] = mState[(k + 397) % 624] ^ (y >> 1) ^ ((y & 1) ? kMatrix : 0);
        }
        mIndex = 0;
    }
    uint32_t y = mState[mIndex++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    // Drops the top bit, so results stay within 0..2147483647 and fit a non-negative int.
    return y & 0x7FFFFFFFu;
}

uint32_t MersenneTwister::Next() {
    std::lock_guard lock(mLock);
    return NextLocked();
}

// Plain modulo; a zero range returns 0 instead of dividing by zero.
uint32_t MersenneTwister::NextRange(uint32_t range) { return range ? Next() % range : 0; }

float MersenneTwister::NextFloat(float range) {
    return float(double(Next()) / 2147483647.0 * double(range));
}

int RandInt(int range) { return range == 0 ? 0 : int(gRandom.NextRange(uint32_t(range))); }
int RandInt2(int range) { return RandInt(range); }

int RandIntBetween(int min, int max) {
    if (min > max) std::swap(min, max);
    // The span can exceed INT_MAX; work in unsigned so it never overflows.
    uint32_t span = uint32_t(max) - uint32_t(min);
    uint32_t offset = span == 0 ? 0 : gRandom.NextRange(span);
    // For example, min -5 and max 5 give a span of 10 and an offset of 0..9; the unsigned sum
    // wraps back, so results run from -5 to 4.
    return int(uint32_t(min) + offset);
}

float RandFloat0(float range) { return range == 0.0f ? 0.0f : gRandom.NextFloat(range); }
float RandFloat(double range) { return RandFloat0(float(range)); }
float RandFloatBetween(float min, float max) { return RandFloat0(max - min) + min; }
void SeedRandom(uint32_t seed) { gRandom.Seed(seed); }
