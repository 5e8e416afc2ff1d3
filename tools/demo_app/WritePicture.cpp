/*
 * Saves a 1024x768 headless frame as a PNG, and turns command-line paths absolute against the
 * starting folder.
 */
#include "WritePicture.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "render/ImageFiles.h"
#include "shell/HeadlessGame.h"

bool WritePicture(HeadlessGame& game, const std::string& path) {
    constexpr int kWidth = 1024, kHeight = 768;
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) pixels[size_t(y) * kWidth + size_t(x)] = game.Pixel(x, y) | 0xFF000000u;
    return WritePNGImage(path, kWidth, kHeight, pixels.data());
}

std::string FromStartFolder(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // If the absolute path cannot be made, the path comes back unchanged.
    return ec ? path : absolute.string();
}
