#pragma once
// The readers take folders and paths: each process writes its inputs into a scratch folder
// of its own, removed at exit.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

inline const std::string& FuzzFolder() {
    struct Scratch {
        Scratch() : path("/tmp/palmoria-fuzz-gamedata-" + std::to_string(getpid()) + "/") {
            std::filesystem::create_directories(path);
        }
        ~Scratch() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        std::string path;
    };
    static const Scratch scratch;
    return scratch.path;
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
