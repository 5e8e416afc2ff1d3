#pragma once
// The mixer played through an SDL audio device (44.1 kHz 16-bit stereo; SDL converts when
// the device wants something else). SDL_AUDIODRIVER chooses the driver as usual, e.g. "disk"
// for a listening check without speakers.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/AudioMixer.h"
#include "platform/AudioOutput.h"

namespace platform {

class SdlAudioOutput final : public AudioOutput {
public:
    // None when no audio device can be opened; error then says why.
    static std::unique_ptr<SdlAudioOutput> Open(AudioMixer& mixer, std::string* error = nullptr);
    ~SdlAudioOutput() override;

private:
    explicit SdlAudioOutput(AudioMixer& mixer) : mMixer(mixer) {}
    static void Callback(void* self, uint8_t* stream, int bytes);

    AudioMixer& mMixer;
    uint32_t mDevice = 0;
};

}  // namespace platform
