#pragma once
// The readers take paths, so each input is written to one scratch file in a folder of the
// process's own, removed at exit.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/TemporaryFolder.h"

inline const std::string& FuzzWriteInput(const uint8_t* data, size_t size) {
    static const platform::TemporaryFolder folder("fuzz");
    static const std::string path = folder.Path() + "/input";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}
