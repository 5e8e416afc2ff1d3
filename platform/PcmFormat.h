#pragma once
// The layout of PCM sample data: 8-bit unsigned or 16-bit signed, mono or stereo.
#include <cstdint>

namespace platform {

struct PcmFormat {
    uint16_t channels = 1;
    uint32_t samplesPerSec = 22050;
    uint16_t bitsPerSample = 16;

    uint32_t BlockAlign() const { return uint32_t(channels) * bitsPerSample / 8; }
    bool operator==(const PcmFormat&) const = default;
};

}  // namespace platform
