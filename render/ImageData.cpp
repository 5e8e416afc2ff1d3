/*
 * Checks decoded image sizes against the reader limits, allocates zeroed pixels for an ImageData,
 * and writes a refusal line to both the debug output and the game log.
 */
#include "render/ImageData.h"

#include "platform/DebugOutput.h"
#include "core/GameLog.h"
#include "core/StrFormat.h"
#include "core/StringUtil.h"

// Each side is checked before the product is taken; with sides of at most 32767 the product fits
// easily in 64 bits. A zero side is refused.
bool ImageSizeAcceptable(uint64_t width, uint64_t height, uint64_t maxSide) {
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide && width * height <= kMaxImagePixels;
}

bool ImageData::Allocate(uint64_t width, uint64_t height, uint64_t maxSide) {
    if (!ImageSizeAcceptable(width, height, maxSide)) return false;
    // Room for one more word: an Image takes these pixels as they are and adds its spare word.
    std::vector<uint32_t> bits;
    bits.reserve(size_t(width * height) + 1);
    bits.resize(size_t(width * height));
    mBits = std::move(bits);
    mWidth = int(width);
    mHeight = int(height);
    return true;
}

void ReportImageError(const std::string& path, const std::string& why) {
    std::string line = StrFormat("Image \"%s\" refused: %s", path, why);
    platform::DebugOutput(line + "\n");
    GameLog::WriteLine(StringToWString(line));
}
