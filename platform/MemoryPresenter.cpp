/*
 * Copies each presented frame into a packed buffer without its row padding and counts the frames;
 * showing never fails.
 */
#include "platform/MemoryPresenter.h"

#include <cstring>

namespace platform {

bool MemoryPresenter::ShowFrame(const uint32_t* pixels, int width, int height, int pitch) {
    mFrame.resize(size_t(width) * size_t(height));
    // Rows are copied one by one because the pitch may exceed width times 4; with width 3 and
    // pitch 16, 4 bytes per row are skipped.
    for (int y = 0; y < height; ++y)
        std::memcpy(mFrame.data() + size_t(y) * width, reinterpret_cast<const uint8_t*>(pixels) + size_t(y) * pitch,
                    size_t(width) * 4);
    mFrameWidth = width;
    mFrameHeight = height;
    ++mFrames;
    return true;
}

}  // namespace platform
