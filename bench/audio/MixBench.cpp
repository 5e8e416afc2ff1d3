// Mixing 32 looping effect voices with resampling into 60 s of 44.1 kHz stereo, in the
// 1024-frame blocks the SDL output asks for. Goal: under 1% of real time (0.6 s).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/AudioMixer.h"

namespace {

std::vector<uint8_t> Tone(const platform::PcmFormat& f, size_t frames) {
    std::vector<uint8_t> data(frames * f.BlockAlign());
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < f.channels; ++c) {
            double v = std::sin(double(i) * 0.05 * (c + 1));
            size_t at = (i * f.channels + size_t(c)) * f.bitsPerSample / 8;
            if (f.bitsPerSample == 16) {
                int16_t s = int16_t(v * 12000);
                std::memcpy(&data[at], &s, 2);
            } else {
                data[at] = uint8_t(128 + int(v * 60));
            }
        }
    return data;
}

void BM_Mix32VoicesFor60Seconds(benchmark::State& state) {
    platform::AudioMixer mixer;
    std::vector<std::unique_ptr<platform::SoundBuffer>> voices;
    const uint32_t rates[] = {11025, 22050, 32000, 44100, 48000};
    for (int i = 0; i < 32; ++i) {
        platform::PcmFormat f;
        f.channels = uint16_t(1 + i % 2);
        f.samplesPerSec = rates[i % 5];
        f.bitsPerSample = i % 4 == 3 ? 8 : 16;
        auto b = mixer.CreateBuffer(f, Tone(f, 20000 + size_t(i) * 777));
        b->SetVolume(-100 * (i % 7));
        b->SetPan(-5000 + 300 * i);
        b->SetFrequency(f.samplesPerSec + uint32_t(i) * 13);  // pitch moved off the plain ratios
        b->Play(true);
        voices.push_back(std::move(b));
    }
    constexpr size_t kBlock = 1024;
    constexpr size_t kFrames = 60 * platform::AudioMixer::kOutputRate;
    std::vector<int16_t> out(kBlock * 2);
    for (auto _ : state) {
        for (size_t done = 0; done < kFrames; done += kBlock) {
            mixer.Mix(out.data(), kBlock);
            benchmark::DoNotOptimize(out.data());
        }
    }
    // One iteration is 60 s of audio: its time divided by 60 s is the share of one core.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kFrames));
}
BENCHMARK(BM_Mix32VoicesFor60Seconds)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
