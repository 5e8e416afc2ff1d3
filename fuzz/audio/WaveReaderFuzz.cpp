// Feeds arbitrary bytes to the RIFF WAVE reader of the sound effects and the music streams.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "audio/SoundFile.h"
#include "audio/WaveStreamDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    DecodedSound sound;
    std::string error;
    if (ReadWaveSound(bytes, sound, error) && sound.data.size() < sound.format.BlockAlign()) __builtin_trap();
    if (auto decoder = WaveStreamDecoder::Open(bytes, error)) {
        int16_t block[2 * 512];
        while (decoder->Read(block, 512) > 0) {
        }
    }
    return 0;
}
