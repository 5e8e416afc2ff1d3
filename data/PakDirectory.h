#pragma once
// Reads the directory of a scrambled pak image. Every record is checked against the image's
// size, so a damaged or truncated archive is refused instead of read out of bounds.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct PakDirEntry {
    std::string mName;    // as stored: backslash separators, case kept
    uint64_t mTime = 0;   // Windows FILETIME
    uint32_t mOffset = 0; // from the start of the file
    uint32_t mSize = 0;
};

// Reads up to n bytes of the scrambled image from offset; fewer only where the image ends.
using PakImageReader = std::function<size_t(uint64_t offset, uint8_t* out, size_t n)>;

// False with a reason in `error` when the image (of `size` bytes) is not a usable archive. Only
// the header and the directory are read.
bool ParsePakDirectory(const PakImageReader& read, uint64_t size, std::vector<PakDirEntry>& out, std::string& error);
// The same over an image in memory.
bool ParsePakDirectory(const uint8_t* scrambled, size_t size, std::vector<PakDirEntry>& out, std::string& error);
