// Gradient noise: its tables and the one-dimensional noise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "anim/GradientNoise.h"
#include "anim/OscillatingCurve.h"
#include "core/MersenneTwister.h"

namespace {
// Before each test the fixture seeds the shared generator with a fixed value and rebuilds the
// tables, so every test reads the same tables; TearDown puts the generator back on its default
// seed so later tests do not inherit 12345.
class GradientNoiseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed has to come before InitNoiseTables because the tables draw their values from
        // this shared generator.
        SeedRandom(12345);
        InitNoiseTables();
    }
    void TearDown() override { SeedRandom(MersenneTwister::kDefaultSeed); }
};

TEST_F(GradientNoiseTest, IntegersGiveZero) {
    // Exact equality is expected at every integer point, negative ones included, not merely a
    // small value.
    for (double x : {0.0, 1.0, 17.0, 255.0, 1000.0, -3.0, -4095.0}) EXPECT_EQ(Noise1(x), 0.0f) << x;
}

TEST_F(GradientNoiseTest, RepeatsEvery256) {
    bool varies = false;
    // The step of 0.37 keeps samples off integer points, where the noise is zero; varies makes
    // sure the period check cannot pass on noise that is flat everywhere.
    for (double x = 0.05; x < 10.0; x += 0.37) {
        EXPECT_NEAR(Noise1(x), Noise1(x + 256.0), 1e-3) << x;
        varies = varies || std::fabs(Noise1(x)) > 1e-3;
    }
    EXPECT_TRUE(varies);
}

TEST_F(GradientNoiseTest, StaysWithinAboutOne) {
    // The step of 0.013 over -50 to 300 covers negative inputs and more than one period of 256.
    for (double x = -50.0; x < 300.0; x += 0.013) EXPECT_LE(std::fabs(Noise1(x)), 1.0f) << x;
    // NoiseWave evaluates to exactly Noise1 widened to double at the same point.
    EXPECT_EQ(NoiseWave().Evaluate(2.5), double(Noise1(2.5)));
}

TEST_F(GradientNoiseTest, FarOrUndefinedInputsAreFlat) {
    // A huge input and NaN both come back as exactly zero.
    EXPECT_EQ(Noise1(1e12), 0.0f);
    EXPECT_EQ(Noise1(std::nan("")), 0.0f);
}

TEST_F(GradientNoiseTest, TablesAreAPermutationAndUnitGradientsWithTheirCopies) {
    const NoiseTables& t = GetNoiseTables();
    // Sorting a copy of the first 256 entries and finding 0 to 255 in order shows each index
    // appears exactly once.
    std::array<int, 256> sorted{};
    std::copy_n(t.mPermutation.begin(), 256, sorted.begin());
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 256; ++i) ASSERT_EQ(sorted[i], i);
    for (int i = 0; i < 256; ++i) {
        EXPECT_NEAR(std::hypot(t.mGradients2[i][0], t.mGradients2[i][1]), 1.0, 1e-5);
        const auto& g = t.mGradients3[i];
        EXPECT_NEAR(std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]), 1.0, 1e-5);
        EXPECT_GE(t.mGradients1[i], -1.0f);
        EXPECT_LE(t.mGradients1[i], 1.0f);
    }
    // Entries from 256 up to kSize must repeat the first entries one for one.
    for (int k = 0; k < NoiseTables::kSize - 256; ++k) {
        EXPECT_EQ(t.mPermutation[256 + k], t.mPermutation[k]);
        EXPECT_EQ(t.mGradients1[256 + k], t.mGradients1[k]);
        EXPECT_EQ(t.mGradients2[256 + k], t.mGradients2[k]);
        EXPECT_EQ(t.mGradients3[256 + k], t.mGradients3[k]);
    }
}

TEST_F(GradientNoiseTest, TheSameSeedBuildsTheSameTables) {
    // A copy is taken because GetNoiseTables hands back a reference to tables that the next
    // InitNoiseTables rebuilds in place.
    const NoiseTables first = GetNoiseTables();
    SeedRandom(12345);
    InitNoiseTables();
    const NoiseTables& second = GetNoiseTables();
    EXPECT_EQ(first.mPermutation, second.mPermutation);
    EXPECT_EQ(first.mGradients1, second.mGradients1);
    EXPECT_EQ(first.mGradients2, second.mGradients2);
    EXPECT_EQ(first.mGradients3, second.mGradients3);
    SeedRandom(999);
    InitNoiseTables();
    // A different seed must change at least the one-dimensional gradients.
    EXPECT_NE(first.mGradients1, GetNoiseTables().mGradients1);
}

// Later random choices of the game depend on how many numbers the tables took: six reals per
// entry (including the unused two- and three-dimensional gradients), then 255 shuffle draws.
TEST_F(GradientNoiseTest, TheTablesTakeTheirNumbersFromTheSharedGenerator) {
    SeedRandom(77);
    InitNoiseTables();
    const uint32_t afterTables = gRandom.Next();

    SeedRandom(77);
    float firstGradient = 0.0f;
    for (int i = 0; i < 256 * 6; ++i) {
        const float r = RandFloatBetween(-1.0f, 1.0f);
        // The very first draw must become mGradients1[0].
        if (i == 0) firstGradient = r;
    }
    // One RandInt(256) draw for each shuffle step, 255 of them for 256 entries.
    for (int k = 0; k < 255; ++k) RandInt(256);
    EXPECT_EQ(gRandom.Next(), afterTables);
    EXPECT_EQ(GetNoiseTables().mGradients1[0], firstGradient);
}

}  // namespace
