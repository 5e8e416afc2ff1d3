/*
 * Builds the raw inputs the audio tests feed to the decoders: 16-bit samples as bytes, a PCM
 * format, little- and big-endian integers, and whole RIFF WAVE and AU files. The file builders
 * nest: Chunk writes a tag, its payload size and the payload, FmtPayload fills a format chunk's
 * body, and Riff wraps the joined chunks under the outer header.
 */
#pragma once
// Small builders for the audio tests: sample data, RIFF WAVE and AU files.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "audio/SoundFile.h"
#include "platform/PcmFormat.h"

inline std::vector<uint8_t> Samples16(const std::vector<int16_t>& samples) {
    // Two bytes per sample, in the host's byte order, so 100 samples become 200 bytes.
    std::vector<uint8_t> out(samples.size() * 2);
    std::memcpy(out.data(), samples.data(), out.size());
    return out;
}

inline platform::PcmFormat Format(uint16_t channels, uint32_t rate, uint16_t bits) {
    platform::PcmFormat f;
    f.channels = channels;
    f.samplesPerSec = rate;
    f.bitsPerSample = bits;
    return f;
}

inline std::string AsString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Low byte first, so 0x01020304 comes out as 04 03 02 01; Be32 gives the reverse.
inline std::string Le32(uint32_t v) {
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
inline std::string Le16(uint32_t v) { return std::string{char(v), char(v >> 8)}; }
inline std::string Be32(uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

inline std::string Chunk(const std::string& tag, const std::string& payload) {
    return tag + Le32(uint32_t(payload.size())) + payload;
}

inline std::string FmtPayload(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    // The block align is bytes per frame: 1 channel at 16 bits gives 2, so a 22050 Hz file states
    // a byte rate of 44100.
    uint32_t align = channels * bits / 8;
    return Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) + Le16(bits);
}

// The stated size counts the 4 bytes of "WAVE" and the chunks, but not the 8 bytes of "RIFF" and
// the size itself.
inline std::string Riff(const std::string& chunks) { return "RIFF" + Le32(uint32_t(chunks.size() + 4)) + "WAVE" + chunks; }

inline std::string Au(uint32_t offset, uint32_t size, uint32_t encoding, uint32_t rate, uint32_t channels,
                      const std::string& data) {
    std::string header = ".snd" + Be32(offset) + Be32(size) + Be32(encoding) + Be32(rate) + Be32(channels);
    // An offset past the 24-byte header pads it with zeros so the data starts at that offset; a
    // smaller offset leaves the header whole.
    if (offset > header.size()) header.resize(offset, '\0');
    return header + data;
}

// Reads the UTF-16LE text log as plain ASCII.
inline std::string AsciiOfUtf16(const std::string& bytes) {
    std::string out;
    // Keeps every even-indexed byte and drops the high bytes; a trailing odd byte is ignored.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) out.push_back(bytes[i]);
    return out;
}
