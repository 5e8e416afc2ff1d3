/*
 * Mixes the requested number of frames into a new interleaved stereo buffer.
 */
#include "platform/NullAudioOutput.h"

namespace platform {

std::vector<int16_t> NullAudioOutput::Pull(size_t frames) {
    std::vector<int16_t> out(frames * 2);
    mMixer.Mix(out.data(), frames);
    return out;
}

}  // namespace platform
