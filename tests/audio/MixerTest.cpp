/*
 * Tests the software mixer through a null output that renders only when pulled. Each case creates
 * buffers from raw PCM bytes, starts them, pulls a few frames and checks the interleaved 16-bit
 * stereo result, where out[2*i] is the left and out[2*i+1] the right sample of frame i. Together
 * the cases fix resampling to 44100 Hz, 8-bit centring, volume and pan in hundredths of a decibel,
 * clamping of sums, master volume, end of play and looping, range checks, and the buffer limit
 * that duplicates count against.
 */
#include "platform/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/NullAudioOutput.h"
#include "tests/audio/AudioTestUtil.h"

using platform::AudioMixer;
using platform::NullAudioOutput;
using platform::SoundBuffer;

namespace {

// Sample i holds i*step, so the value read back from the output shows which source position was
// reached.
std::vector<int16_t> Ramp(int n, int step) {
    std::vector<int16_t> v;
    for (int i = 0; i < n; ++i) v.push_back(int16_t(i * step));
    return v;
}

std::vector<int16_t> Constant(int n, int16_t value) { return std::vector<int16_t>(size_t(n), value); }

// The mixer must be declared before the output, since the output is built from it and members are
// constructed in declaration order.
struct Mixing : ::testing::Test {
    AudioMixer mixer;
    NullAudioOutput output{mixer};
};

}  // namespace

TEST_F(Mixing, ResamplesRampsLinearlyTo44100) {
    struct Case {
        uint32_t rate;
        int expectedStep;
    } cases[] = {{44100, 100}, {22050, 50}, {11025, 25}};
    for (const auto& c : cases) {
        auto buffer = mixer.CreateBuffer(Format(1, c.rate, 16), Samples16(Ramp(64, 100)));
        ASSERT_TRUE(buffer);
        buffer->Play(false);
        auto out = output.Pull(16);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(out[i * 2], i * c.expectedStep) << c.rate << " frame " << i;
            EXPECT_EQ(out[i * 2 + 1], i * c.expectedStep) << c.rate << " frame " << i;
        }
    }
}

TEST_F(Mixing, EightBitUnsignedIsCentredOn128) {
    std::vector<uint8_t> bytes = {128, 129, 130, 127, 0, 255};
    auto buffer = mixer.CreateBuffer(Format(1, 44100, 8), bytes);
    ASSERT_TRUE(buffer);
    buffer->Play(false);
    auto out = output.Pull(6);
    // Each byte becomes (b - 128) x 256: 0 gives -32768 and 255 gives 127 x 256 = 32512.
    const int expected[] = {0, 256, 512, -256, -32768, 32512};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i * 2], expected[i]) << i;
}

TEST_F(Mixing, StereoSourcesKeepTheirSides) {
    auto buffer = mixer.CreateBuffer(Format(2, 44100, 16), Samples16({1000, -2000, 1000, -2000}));
    ASSERT_TRUE(buffer);
    buffer->Play(false);
    auto out = output.Pull(2);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[1], -2000);
}

TEST_F(Mixing, VolumeInHundredthsOfADecibelGivesItsGain) {
    for (int32_t db : {0, -600, -2000, -4000, -9999, -10000}) {
        auto buffer = mixer.CreateBuffer(Format(1, 44100, 16), Samples16(Constant(8, 10000)));
        ASSERT_TRUE(buffer->SetVolume(db));
        buffer->Play(false);
        auto out = output.Pull(4);
        // The gain is 10^(db/2000), so -600 gives 10000 x 10^-0.3, about 5012, and -10000 counts
        // as silence.
        double expected = db <= -10000 ? 0.0 : 10000 * std::pow(10.0, db / 2000.0);
        EXPECT_NEAR(out[0], expected, 1.0) << db;
        EXPECT_EQ(out[0], out[1]) << db;
    }
}

TEST_F(Mixing, FullPanSilencesTheOtherSide) {
    struct Case {
        int32_t pan;
        double left, right;
    } cases[] = {{-10000, 10000, 0}, {10000, 0, 10000}, {-600, 10000, 5012}, {0, 10000, 10000}};
    for (const auto& c : cases) {
        auto buffer = mixer.CreateBuffer(Format(1, 44100, 16), Samples16(Constant(4, 10000)));
        ASSERT_TRUE(buffer->SetPan(c.pan));
        buffer->Play(false);
        auto out = output.Pull(2);
        EXPECT_NEAR(out[0], c.left, 1.0) << c.pan;
        EXPECT_NEAR(out[1], c.right, 1.0) << c.pan;
    }
}

TEST_F(Mixing, SumsAreClampedTo16Bits) {
    auto a = mixer.CreateBuffer(Format(1, 44100, 16), Samples16({30000, -30000}));
    auto b = mixer.DuplicateBuffer(*a);
    a->Play(false);
    b->Play(false);
    auto out = output.Pull(2);
    // The two copies add up to 60000 and -60000, which are clamped to the 16-bit limits.
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[2], -32768);
}

TEST_F(Mixing, MasterVolumeScalesEverything) {
    auto buffer = mixer.CreateBuffer(Format(1, 44100, 16), Samples16(Constant(4, 10000)));
    mixer.SetMasterVolume(0.5);
    EXPECT_DOUBLE_EQ(mixer.GetMasterVolume(), 0.5);
    buffer->Play(false);
    EXPECT_EQ(output.Pull(1)[0], 5000);
}

TEST_F(Mixing, ANonLoopingBufferStopsAtItsEndAndALoopingOneWraps) {
    auto once = mixer.CreateBuffer(Format(1, 44100, 16), Samples16({100, 200, 300}));
    once->Play(false);
    auto out = output.Pull(5);
    EXPECT_EQ(out[4], 300);
    // Past its three frames a one-shot buffer adds silence and its status falls to 0.
    EXPECT_EQ(out[6], 0);
    EXPECT_EQ(once->GetStatus(), 0u);

    auto loop = mixer.CreateBuffer(Format(1, 44100, 16), Samples16({100, 200, 300}));
    loop->Play(true);
    EXPECT_EQ(loop->GetStatus(), SoundBuffer::kStatusPlaying | SoundBuffer::kStatusLooping);
    out = output.Pull(7);
    const int expected[] = {100, 200, 300, 100, 200, 300, 100};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(out[i * 2], expected[i]) << i;
    EXPECT_NE(loop->GetStatus(), 0u);
}

TEST_F(Mixing, FrequencyChangesTheRate) {
    auto buffer = mixer.CreateBuffer(Format(1, 22050, 16), Samples16(Ramp(64, 100)));
    // The frequency replaces the rate of the format, so a 22050 Hz buffer now steps one source
    // frame per output frame.
    ASSERT_TRUE(buffer->SetFrequency(44100));
    buffer->Play(false);
    auto out = output.Pull(3);
    EXPECT_EQ(out[2], 100);
    EXPECT_EQ(out[4], 200);
}

// Accepted ranges shown here: volume -10000 to 0, pan up to 10000, frequency 100 to 100000, 8 or
// 16 bits, one or two channels, and data of whole frames. A refused setter leaves the earlier
// value, 0, in place.
TEST_F(Mixing, RefusesValuesOutsideTheirRanges) {
    EXPECT_FALSE(mixer.CreateBuffer(Format(1, 22050, 24), std::vector<uint8_t>(30)));
    EXPECT_FALSE(mixer.CreateBuffer(Format(3, 22050, 16), std::vector<uint8_t>(30)));
    EXPECT_FALSE(mixer.CreateBuffer(Format(1, 99, 16), std::vector<uint8_t>(30)));
    EXPECT_FALSE(mixer.CreateBuffer(Format(2, 22050, 16), std::vector<uint8_t>(3)));
    auto buffer = mixer.CreateBuffer(Format(1, 22050, 16), std::vector<uint8_t>(30));
    ASSERT_TRUE(buffer);
    EXPECT_FALSE(buffer->SetVolume(1));
    EXPECT_FALSE(buffer->SetVolume(-10001));
    EXPECT_FALSE(buffer->SetPan(10001));
    EXPECT_FALSE(buffer->SetFrequency(99));
    EXPECT_FALSE(buffer->SetFrequency(100001));
    EXPECT_TRUE(buffer->SetFrequency(100000));
    EXPECT_EQ(buffer->GetVolume(), 0);
    EXPECT_EQ(buffer->GetPan(), 0);
}

TEST_F(Mixing, DuplicatesShareDataAndRespectTheBufferLimit) {
    // The limit of 2 counts the source and every duplicate alike, so a third buffer is refused
    // until one of them is released.
    AudioMixer small(2);
    auto source = small.CreateBuffer(Format(1, 22050, 16), Samples16(Ramp(8, 1)));
    auto copy = small.DuplicateBuffer(*source);
    ASSERT_TRUE(copy);
    EXPECT_EQ(&copy->GetData(), &source->GetData());
    EXPECT_FALSE(small.DuplicateBuffer(*source));
    copy.reset();
    EXPECT_TRUE(small.DuplicateBuffer(*source));
}
