// The sound kit: every effect is a well-formed WAV of its stated length with sound in it, and
// every tune is a module the audio layer plays, audibly, round and round.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/ByteSource.h"
#include "platform/ModuleDecoder.h"
#include "platform/OggDecoder.h"
#include "tools/demoart/Catalog.h"
#include "tools/demoart/Synth.h"
#include "tools/demoart/WaveFile.h"
#include "tools/common/BuildPaths.h"
#include "tests/support/TempDir.h"

using namespace demoart;

namespace {

uint32_t Le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

TEST(WaveFile, HeaderDescribesSixteenBitMonoPcm) {
    const std::string wav = WaveFile::Encode({0.0f, 1.0f, -1.0f, 2.0f}, 22050);
    ASSERT_EQ(wav.size(), 44u + 8);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(Le32(wav, 4), 36u + 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le32(wav, 16), 16u);
    EXPECT_EQ(Le16(wav, 20), 1);  // PCM
    EXPECT_EQ(Le16(wav, 22), 1);  // mono
    EXPECT_EQ(Le32(wav, 24), 22050u);
    EXPECT_EQ(Le32(wav, 28), 44100u);
    EXPECT_EQ(Le16(wav, 32), 2);
    EXPECT_EQ(Le16(wav, 34), 16);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(Le32(wav, 40), 8u);
    EXPECT_EQ(int16_t(Le16(wav, 44)), 0);
    EXPECT_EQ(int16_t(Le16(wav, 46)), 32767);
    EXPECT_EQ(int16_t(Le16(wav, 48)), -32767);
    EXPECT_EQ(int16_t(Le16(wav, 50)), 32767);  // beyond full scale is clamped, not wrapped
}

TEST(Synth, ATonesEnvelopeStartsAndEndsInSilence) {
    Synth s(0.2);
    s.Tone(0.05, 0.1, 440, 440, Synth::Wave::Square, 0.8, 0.01, 0);
    const std::vector<float>& out = s.Samples();
    ASSERT_EQ(out.size(), 8820u);
    EXPECT_EQ(out[2204], 0.0f);               // before it starts
    EXPECT_NEAR(out[2205 + 2], 0.0f, 0.01f);  // the attack starts from nothing
    EXPECT_NEAR(std::abs(out[2205 + 2000]), 0.56f, 0.01f);
    EXPECT_NEAR(out[2205 + 4409], 0.0f, 0.01f);  // faded at its end: no click
    EXPECT_EQ(out[6700], 0.0f);                  // after it
}

TEST(SoundSet, EverySoundIsAnAudibleWaveOfItsStatedLength) {
    int sounds = 0;
    for (const Output& o : Catalog::Demo().Outputs()) {
        if (o.kind != Output::Kind::Sound) continue;
        ++sounds;
        SCOPED_TRACE(o.path);
        const std::string wav = o.bytes();
        ASSERT_GE(wav.size(), 44u);
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        EXPECT_EQ(Le32(wav, 4), wav.size() - 8);
        EXPECT_EQ(Le32(wav, 24), 44100u);
        const uint32_t frames = Le32(wav, 40) / 2;
        EXPECT_EQ(frames, uint32_t(o.seconds * 44100 + 0.5));
        int peak = 0;
        for (uint32_t i = 0; i < frames; ++i) peak = std::max(peak, std::abs(int(int16_t(Le16(wav, 44 + 2 * i)))));
        EXPECT_GT(peak, 8000);
        EXPECT_LT(peak, 32767);  // normalised below full scale, never clipped
    }
    EXPECT_GE(sounds, 12);
}

TEST(MusicSet, EveryTuneIsAModuleThatPlaysAudiblyAndLoops) {
    int tunes = 0;
    for (const Output& o : Catalog::Demo().Outputs()) {
        if (o.kind != Output::Kind::Music) continue;
        ++tunes;
        SCOPED_TRACE(o.path);
        const std::string mod = o.bytes();
        ASSERT_FALSE(mod.empty()) << "the song has problems";
        std::string error;
        auto decoder = platform::ModuleDecoder::Open(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(mod.data()), mod.size()), error);
        ASSERT_NE(decoder, nullptr) << error;
        EXPECT_EQ(decoder->OrderCount(), 4);
        // A loop of 20 s to 2 min: long enough not to tire, short enough to be learned.
        const int64_t frames = decoder->TotalFrames();
        EXPECT_GT(frames, 20 * 44100);
        EXPECT_LT(frames, 120 * 44100);
        std::vector<int16_t> pcm(size_t(44100) * 2 * 2);
        ASSERT_EQ(decoder->Read(pcm.data(), 44100 * 2), 44100 * 2);
        int peak = 0;
        double energy = 0;
        for (int16_t s : pcm) {
            peak = std::max(peak, std::abs(int(s)));
            energy += double(s) * s;
        }
        EXPECT_GT(peak, 3000);
        EXPECT_LT(peak, 32767);  // no clipping
        EXPECT_GT(std::sqrt(energy / double(pcm.size())), 500.0);
        // Looping, it plays on past its end.
        decoder->SetLooping(true);
        ASSERT_TRUE(decoder->SeekFrame(frames - 4410));
        std::vector<int16_t> tail(size_t(44100) * 2);
        EXPECT_EQ(decoder->Read(tail.data(), 44100), 44100);
    }
    EXPECT_EQ(tunes, 4);
}

// The catalogue's Ogg Vorbis tune, as the build made it with tools/oggmusic, decodes with the
// game's decoder: stereo at 44.1 kHz, the module's length, audible and unclipped.
TEST(MusicSet, TheOggTuneDecodesAsTheModulePlayedOnce) {
    const std::string bytes = TempDir::ReadTestFile(std::string(kDemoGenerated) + "/tunes/title_theme.ogg");
    ASSERT_FALSE(bytes.empty());
    auto decoder = platform::OggDecoder::Open(std::make_unique<platform::MemoryByteSource>(
        std::vector<uint8_t>(bytes.begin(), bytes.end())));
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->Channels(), 2);
    EXPECT_EQ(decoder->SampleRate(), 44100);
    EXPECT_GT(decoder->TotalFrames(), 20 * 44100);
    EXPECT_LT(decoder->TotalFrames(), 120 * 44100);
    std::vector<int16_t> pcm(size_t(44100) * 2 * 2);
    long got = 0;
    while (got < 44100 * 2) {
        const long n = decoder->Read(pcm.data() + got * 2, size_t(44100 * 2 - got));
        if (n <= 0) break;
        got += n;
    }
    ASSERT_EQ(got, 44100 * 2);
    int peak = 0;
    for (int16_t s : pcm) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 3000);
    EXPECT_LT(peak, 32767);
}

}  // namespace
