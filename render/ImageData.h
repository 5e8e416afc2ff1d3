#pragma once
// Decoded pixels of an image file: width x height ARGB words (0xAARRGGBB; in memory blue, green,
// red, alpha), rows top to bottom.
#include <cstdint>
#include <string>
#include <vector>

// The largest image a reader decodes: at most 2^25 pixels (128 MiB), and each side at most
// maxSide (32767 unless a format's own fields allow more).
constexpr uint64_t kMaxImageSide = 32767;
constexpr uint64_t kMaxImagePixels = uint64_t(1) << 25;

class ImageData {
public:
    ImageData() = default;
    virtual ~ImageData() = default;

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    uint32_t* GetBits() { return mBits.empty() ? nullptr : mBits.data(); }
    const uint32_t* GetBits() const { return mBits.empty() ? nullptr : mBits.data(); }

    // Sets the size and zeroed pixels; false (and nothing allocated) for a size no reader accepts.
    bool Allocate(uint64_t width, uint64_t height, uint64_t maxSide = kMaxImageSide);

    int mWidth = 0;
    int mHeight = 0;
    std::vector<uint32_t> mBits;
};

bool ImageSizeAcceptable(uint64_t width, uint64_t height, uint64_t maxSide = kMaxImageSide);

// One log line for a file that exists but cannot be decoded.
void ReportImageError(const std::string& path, const std::string& why);
