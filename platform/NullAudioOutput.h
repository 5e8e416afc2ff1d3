#pragma once
// An output that plays nothing by itself: tests (and the headless driver) pull the mixed
// samples, so sound advances exactly as far as they ask.
#include <cstdint>
#include <vector>

#include "platform/AudioMixer.h"
#include "platform/AudioOutput.h"

namespace platform {

class NullAudioOutput final : public AudioOutput {
public:
    explicit NullAudioOutput(AudioMixer& mixer) : mMixer(mixer) {}
    // Interleaved stereo at 44.1 kHz.
    void Pull(int16_t* out, size_t frames) { mMixer.Mix(out, frames); }
    std::vector<int16_t> Pull(size_t frames);

private:
    AudioMixer& mMixer;
};

}  // namespace platform
