// Feeds arbitrary bytes to the Sun AU reader.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "audio/SoundFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodedSound sound;
    std::string error;
    if (ReadAuSound(std::span<const uint8_t>(data, size), sound, error) &&
        sound.data.size() < sound.format.BlockAlign())
        __builtin_trap();
    return 0;
}
