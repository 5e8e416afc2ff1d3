// Uncompressed 32-bit TGA files with a top-left origin.
#include "data/PakInterface.h"
#include "render/ImageFiles.h"
#include "core/StrFormat.h"

namespace {
// A side is an unsigned 16-bit field: any value is a valid side, only the pixel count limits.
constexpr uint64_t kTgaMaxSide = 0xFFFF;
constexpr long kTgaHeaderBytes = 18;

// Whether the bytes after the header are at least `bytes`; the file is left after the header.
bool TgaHoldsPixels(PakFile* file, uint64_t bytes) {
    if (PakFileSeek(file, 0, SEEK_END) != 0) return false;
    const long end = PakFileTell(file);
    if (PakFileSeek(file, kTgaHeaderBytes, SEEK_SET) != 0) return false;
    return end >= kTgaHeaderBytes && uint64_t(end - kTgaHeaderBytes) >= bytes;
}
}  // namespace

std::unique_ptr<ImageData> LoadTGAImage(const std::string& path) {
    PakFile* file = PakFileOpen(path, "rb");
    if (!file) return nullptr;
    uint8_t h[kTgaHeaderBytes];
    std::unique_ptr<ImageData> image;
    std::string why;
    if (PakFileRead(h, 1, sizeof h, file) != sizeof h) {
        why = "the header is cut short";
    } else {
        uint32_t width = uint32_t(h[12] | (h[13] << 8)), height = uint32_t(h[14] | (h[15] << 8));
        int bitsPerPixel = h[16], descriptor = h[17];
        if (bitsPerPixel != 32 || descriptor != 0x28) {
            why = StrFormat("%d bits per pixel with descriptor 0x%02X (only 32 bits, top-left origin)", bitsPerPixel,
                            descriptor);
        } else if (!ImageSizeAcceptable(width, height, kTgaMaxSide)) {
            why = StrFormat("size %u x %u is not accepted", width, height);
        } else if (!TgaHoldsPixels(file, uint64_t(width) * height * 4)) {
            // Memory follows what the file holds: a header alone never allocates its picture.
            why = StrFormat("its data cannot fill its size %u x %u", width, height);
        } else {
            image = std::make_unique<ImageData>();
            image->Allocate(width, height, kTgaMaxSide);
            size_t count = size_t(width) * height;
            if (PakFileRead(image->mBits.data(), 4, count, file) != count) {
                why = "the pixels are cut short";
                image.reset();
            }
        }
    }
    PakFileClose(file);
    if (!image) ReportImageError(path, why);
    return image;
}
