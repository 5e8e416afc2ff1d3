#pragma once
// Serves the input as the only file of a pak archive and reads it through GetImage, as the
// game reads its images.
#include "data/PakInterface.h"
#include "data/PakWriter.h"
#include "platform/TemporaryFolder.h"
#include "render/ImageFiles.h"

#include <cstdint>
#include <cstdio>
#include <string>

inline void FuzzImageThroughPak(const uint8_t* data, size_t size, const char* name) {
    static const platform::TemporaryFolder folder("fuzz-image");
    static const std::string path = folder.Path() + "/input.pak";
    PakWriter writer;
    std::string error;
    if (!writer.AddFile(std::string("images/") + name, std::vector<uint8_t>(data, data + size), 0, error)) return;
    std::vector<uint8_t> archive = writer.Build();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(archive.data(), 1, archive.size(), f);
    std::fclose(f);
    PakInterface pak;
    if (!pak.MountPak(path)) return;
    PublishPakInterface(&pak);
    std::unique_ptr<ImageData> image = GetImage(std::string("images/") + name, false);
    if (image && !image->mBits.empty()) {
        // Touch every pixel so a short buffer shows.
        volatile uint32_t sum = 0;
        for (uint32_t p : image->mBits) sum = sum + p;
    }
    WithdrawPakInterface(&pak);
}
