#pragma once
// The game's one random-number generator: MT19937 with 31-bit results, so that a fixed seed
// replays the same game. Shared by the main and the loading threads; each draw is locked,
// which keeps the sequence a single thread sees unchanged.
#include <cstdint>
#include <mutex>

class MersenneTwister {
public:
    static constexpr uint32_t kDefaultSeed = 4357;

    explicit MersenneTwister(uint32_t seed = kDefaultSeed) { Seed(seed); }
    void Seed(uint32_t seed);  // 0 means the default seed
    uint32_t Next();           // 0..2147483647
    uint32_t NextRange(uint32_t range);
    float NextFloat(float range);  // [0, range], range itself reachable

private:
    uint32_t NextLocked();

    std::mutex mLock;
    uint32_t mState[624];
    int mIndex = 624;
};

extern MersenneTwister gRandom;

int RandInt(int range);
int RandInt2(int range);
// From [min, max): below the upper bound; min when the two are equal. With min > max the two
// swap places: from [max, min).
int RandIntBetween(int min, int max);
float RandFloat0(float range);
float RandFloat(double range);
float RandFloatBetween(float min, float max);
void SeedRandom(uint32_t seed);
