// Feeds arbitrary bytes to the tracker-module loader and plays a little of what loads
// through a mixer stream: from an order, looping, at a gain. The seeds were written by
// tools/common/ModWriter.h (make_mod_seeds).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/AudioMixer.h"
#include "platform/ModuleDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto decoder = platform::ModuleDecoder::Open(std::span<const uint8_t>(data, size), error);
    if (!decoder) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    decoder->TotalFrames();
    int orders = decoder->OrderCount();
    platform::AudioMixer mixer;
    auto stream = mixer.CreateStream(std::move(decoder));
    if (!stream) __builtin_trap();
    int16_t out[2 * 2048];
    stream->SetGain(-600);
    stream->SetLooping(true);
    stream->Play(true);
    mixer.Mix(out, 2048);
    if (stream->SetOrderPosition(orders) || stream->SetOrderPosition(-1)) __builtin_trap();
    if (orders > 1) stream->SetOrderPosition(orders - 1);
    stream->SetLooping(false);
    mixer.Mix(out, 2048);
    return 0;
}
