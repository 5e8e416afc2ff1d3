/*
 * Checks that MersenneTwister produces the standard MT19937 stream with its top bit cleared,
 * treats seed 0 as 4357, scales draws into float ranges and keeps every draw when shared between
 * threads. It also checks how the global Rand helpers handle swapped, equal and very wide bounds.
 */
#include "core/MersenneTwister.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

TEST(MersenneTwister, MatchesMt19937MaskedTo31Bits) {
    for (uint32_t seed : {0u, 4357u, 20261212u}) {
        MersenneTwister ours(seed);
        // Seed 0 must give the 4357 stream, so in that case the reference is seeded with 4357.
        std::mt19937 reference(seed == 0 ? 4357u : seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours.Next(), reference() & 0x7FFFFFFFu) << seed << " #" << i;
    }
}

TEST(MersenneTwister, KnownFirstOutputs) {
    // MT19937 with seed 4357; the first output is 4293858116 before masking.
    MersenneTwister zero(0), def(4357);
    EXPECT_EQ(zero.Next(), 4293858116u & 0x7FFFFFFFu);
    EXPECT_EQ(def.Next(), 4293858116u & 0x7FFFFFFFu);
}

TEST(Random, Helpers) {
    SeedRandom(1);
    EXPECT_EQ(RandInt(0), 0);
    EXPECT_EQ(RandInt(1), 0);
    for (int i = 0; i < 1000; ++i) {
        // The bounds are given high first to show that either order works.
        float f = RandFloatBetween(5.0f, 2.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 5.0f);
        int v = RandIntBetween(10, 3);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 10);  // below the upper bound, as with the bounds in order
        // This span of 4,000,000,000 does not fit in an int, yet every draw must stay inside the
        // bounds.
        int w = RandIntBetween(-2000000000, 2000000000);
        EXPECT_GE(w, -2000000000);
        EXPECT_LT(w, 2000000000);
    }
    // Equal bounds return that bound, and RandInt of 0 or 1 both give 0.
    EXPECT_EQ(RandIntBetween(7, 7), 7);
    EXPECT_EQ(RandFloat(0.0), 0.0f);
}

TEST(Random, NextFloatSpreadsTheDrawsOverTheWholeRange) {
    // Each draw is one 31-bit number scaled into [0, range] (a negative range gives [range, 0]).
    for (float range : {2.5f, -4.0f}) {
        MersenneTwister generator(777), twin(777);
        float lowest = std::fabs(range), highest = 0;
        for (int i = 0; i < 20000; ++i) {
            const float f = generator.NextFloat(range);
            // Exact equality fixes the formula: dividing by 2147483647, the largest 31-bit value,
            // lets the top draw reach the whole range.
            ASSERT_EQ(f, float(double(twin.Next()) / 2147483647.0 * double(range))) << i;
            lowest = std::min(lowest, std::fabs(f));
            highest = std::max(highest, std::fabs(f));
        }
        // Over 20000 draws, the extremes must come within 0.1% of both ends of the range.
        EXPECT_LT(lowest, std::fabs(range) * 0.001f) << range;
        EXPECT_GT(highest, std::fabs(range) * 0.999f) << range;
        EXPECT_LE(highest, std::fabs(range)) << range;
    }
}

TEST(Random, SharedAcrossThreadsWithoutLosingDraws) {
    // Two threads drawing at once see, together, exactly the single-thread sequence.
    MersenneTwister shared(99), reference(99);
    std::vector<uint32_t> a, b;
    std::thread t1([&] { for (int i = 0; i < 5000; ++i) a.push_back(shared.Next()); });
    std::thread t2([&] { for (int i = 0; i < 5000; ++i) b.push_back(shared.Next()); });
    t1.join();
    t2.join();
    std::vector<uint32_t> all(a);
    all.insert(all.end(), b.begin(), b.end());
    std::vector<uint32_t> expected;
    for (int i = 0; i < 10000; ++i) expected.push_back(reference.Next());
    // Sorting compares the draws as a multiset, because the way the two threads interleave varies
    // from run to run.
    std::sort(all.begin(), all.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
}
