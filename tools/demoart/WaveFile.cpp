/*
 * Builds a whole RIFF WAVE file in memory. It writes a 44-byte header (the RIFF size, a 16-byte
 * fmt chunk for 16-bit mono PCM, and the data size), then each sample as a little-endian signed
 * 16-bit value.
 */
#include "tools/demoart/WaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace demoart {

namespace {
// Writes the low 16 bits of v, low byte first; Put32 writes two such halves, the low one first.
void Put16(std::string& out, uint32_t v) {
    out += char(v & 255);
    out += char(v >> 8 & 255);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
}  // namespace

std::string WaveFile::Encode(const std::vector<float>& samples, int rate) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::string file = "RIFF";
    Put32(file, 36 + dataBytes);
    file += "WAVEfmt ";
    Put32(file, 16);
    Put16(file, 1);  // PCM
    Put16(file, 1);  // mono
    Put32(file, uint32_t(rate));
    Put32(file, uint32_t(rate) * 2);
    Put16(file, 2);
    Put16(file, 16);
    file += "data";
    Put32(file, dataBytes);
    file.reserve(file.size() + dataBytes);
    for (float s : samples) {
        // Out-of-range samples are clamped first; for example 0.5 gives lround(16383.5) = 16384,
        // and -1 gives -32767, so -32768 never occurs.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(file, uint16_t(int16_t(v)));
    }
    return file;
}

}  // namespace demoart
