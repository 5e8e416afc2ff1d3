/*
 * Plays the mixer through an SDL audio device. Open starts the audio subsystem, opens a device
 * that asks for the mixer's rate in 16-bit stereo, and unpauses it. From then on SDL's audio
 * thread calls Callback to fill each buffer.
 */
#include "platform/SdlAudioOutput.h"

#include <SDL.h>

namespace platform {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(AudioMixer& mixer, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(mixer));
    SDL_AudioSpec want{};
    want.freq = int(AudioMixer::kOutputRate);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    // The callback reaches the object through this pointer, so the output must not move while the
    // device is open; the heap allocation keeps it in place.
    want.userdata = output.get();
    SDL_AudioSpec have{};
    // With no allowed changes, SDL converts to the device's real format itself, so have is not
    // needed.
    output->mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (output->mDevice == 0) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(output->mDevice, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing the device first stops callbacks before the mixer can be touched again, and then the
    // subsystem start from Open is undone.
    SDL_CloseAudioDevice(mDevice);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    // Each stereo 16-bit frame is 4 bytes, so bytes divided by 4 fills the buffer exactly.
    output->mMixer.Mix(reinterpret_cast<int16_t*>(stream), size_t(bytes) / 4);
}

}  // namespace platform
