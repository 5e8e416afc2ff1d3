#pragma once
// Reads the directory of a scrambled pak image. Every record is checked against the image's
// size, so a damaged or truncated archive is refused instead of read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PakDirEntry {
    std::string mName;    // as stored: backslash separators, case kept
    uint64_t mTime = 0;   // Windows FILETIME
    uint32_t mOffset = 0; // from the start of the file
    uint32_t mSize = 0;
};

// False with a reason in `error` when the image is not a usable archive.
bool ParsePakDirectory(const uint8_t* scrambled, size_t size, std::vector<PakDirEntry>& out, std::string& error);
