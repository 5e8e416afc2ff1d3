/*
 * Places a new main window from a stored position and the work area, or centres it when there is
 * none, and tells when the full-screen area leaves no room for a window around the game screen.
 */
#include "platform/WindowPlacement.h"

#include <algorithm>
#include <cstdint>

namespace platform {

WindowPosition PlaceWindow(int preferredX, int preferredY, int width, int height, const ScreenRect& work) {
    WindowPosition p;
    // Example: a 1920x1080 work area at 0,0 and a 640x480 window give x = (1920 - 640) / 2 = 640
    // and y = int(0.382 * 600) = 229.
    if (preferredX == -1) {
        p.x = work.left + (work.Width() - width) / 2;
        p.y = work.top + int(0.382 * (work.Height() - height));
        return p;
    }
    p.x = std::max(preferredX, work.left + 4);
    p.y = std::max(preferredY, work.top + 4);
    // In 64 bits: a stored position may be anything up to the largest integer.
    if (int64_t(p.x) + width >= int64_t(work.right) - 4) p.x = work.right - 4 - width;
    if (int64_t(p.y) + height >= int64_t(work.bottom) - 4) p.y = work.bottom - 4 - height;
    return p;
}

bool IsFullScreenForced(int gameWidth, int gameHeight, int fullScreenWidth, int fullScreenHeight) {
    // Example: a 640x480 game on a 648x600 full-screen area is forced, since 648 - 10 = 638 <=
    // 640.
    return fullScreenWidth - 10 <= gameWidth || fullScreenHeight - 10 <= gameHeight;
}

}  // namespace platform
