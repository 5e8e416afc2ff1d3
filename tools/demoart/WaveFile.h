#pragma once
// RIFF WAVE files: 16-bit signed PCM, mono.
#include <string>
#include <vector>

namespace demoart {

class WaveFile {
public:
    // Samples in -1..1 (clamped) to the bytes of a whole file.
    static std::string Encode(const std::vector<float>& samples, int rate);
};

}  // namespace demoart
