#pragma once
// Readers and the writer of the sound files the effects are loaded from: RIFF WAVE (with the
// game's "dep " and "xor " chunks), Sun AU (mu-law and 8-bit linear) and Ogg Vorbis, and the
// plain RIFF WAVE files of the wave cache. Every size read from a file is checked against
// the file before anything is allocated or copied.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/ByteSource.h"
#include "platform/PcmFormat.h"

struct DecodedSound {
    platform::PcmFormat format;
    std::vector<uint8_t> data;  // 8-bit unsigned or 16-bit signed little-endian samples
};

// On failure, error says why (for the log).
bool ReadWaveSound(std::span<const uint8_t> file, DecodedSound& out, std::string& error);
bool ReadAuSound(std::span<const uint8_t> file, DecodedSound& out, std::string& error);
// Decodes a whole Ogg Vorbis stream to 16-bit samples.
bool DecodeOggSound(std::unique_ptr<platform::ByteSource> source, DecodedSound& out, std::string& error);

// One 8-bit mu-law code as a 16-bit sample.
int16_t ExpandMuLaw(uint8_t code);

// A RIFF WAVE file: the 44-byte header ("fmt " of size 16, then "data") and the samples.
std::vector<uint8_t> MakeWaveFile(const platform::PcmFormat& format, std::span<const uint8_t> data);

// A disk file's last-write time as a Windows FILETIME (100 ns steps since 1601); 0 when the
// file cannot be found. "\" in the path separates folders.
uint64_t GetDiskFileTime(const std::string& path);
