#pragma once
// Layout constants of "main.pak", shared by the reader (PakInterface) and the writer (PakWriter).
#include <cstddef>
#include <cstdint>

// Every byte of the archive is stored XOR-ed with this key.
constexpr uint8_t kPakScrambleKey = 0xF7;
constexpr uint32_t kPakMagic = 0xBAC04AC0;
constexpr uint32_t kPakVersion = 0;
// A directory record whose flags byte has this bit ends the directory.
constexpr uint8_t kPakEndFlag = 0x80;
// Names in the directory (and normalised lookup paths) are at most this many bytes.
constexpr size_t kPakMaxNameLength = 255;
// Offsets and sizes are 32-bit: a larger archive cannot be described.
constexpr uint64_t kPakMaxFileSize = 0xFFFFFFFFull;

// XOR-copies n bytes; used for every read from the mapped archive.
void PakDescramble(uint8_t* dst, const uint8_t* src, size_t n);
