#pragma once
// The readers take folders and paths: each process writes its inputs into a scratch folder
// of its own, removed at exit.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/TemporaryFolder.h"

// Ends in "/".
inline const std::string& FuzzFolder() {
    static const platform::TemporaryFolder folder("fuzz-gamedata");
    static const std::string path = folder.Path() + "/";
    return path;
}

inline void FuzzWriteFile(const std::string& name, const uint8_t* data, size_t size) {
    FILE* f = std::fopen((FuzzFolder() + name).c_str(), "wb");
    if (!f) return;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

inline void FuzzWriteFile(const std::string& name, const std::string& text) {
    FuzzWriteFile(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
