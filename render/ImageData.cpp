#include "render/ImageData.h"

#include "platform/DebugOutput.h"
#include "core/GameLog.h"
#include "core/StrFormat.h"
#include "core/StringUtil.h"

bool ImageSizeAcceptable(uint64_t width, uint64_t height, uint64_t maxSide) {
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide && width * height <= kMaxImagePixels;
}

bool ImageData::Allocate(uint64_t width, uint64_t height, uint64_t maxSide) {
    if (!ImageSizeAcceptable(width, height, maxSide)) return false;
    mBits.assign(size_t(width * height), 0u);
    mWidth = int(width);
    mHeight = int(height);
    return true;
}

void ReportImageError(const std::string& path, const std::string& why) {
    std::string line = StrFormat("Image \"%s\" refused: %s", path, why);
    platform::DebugOutput(line + "\n");
    GameLog::WriteLine(StringToWString(line));
}
